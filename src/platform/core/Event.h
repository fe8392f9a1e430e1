#pragma once
// Typed events and button-style listener lists. Callbacks bound to a destroyed object are
// dropped, never called.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace eng {

template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    /// Subscribes a callback that lives as long as owner (nullptr: as long as the event).
    Token subscribe(const Object* owner, std::function<void(Args...)> fn) {
        subs_.push_back({next_, owner ? owner->life() : nullptr, owner != nullptr, std::move(fn)});
        return next_++;
    }
    void unsubscribe(Token t) {
        std::erase_if(subs_, [t](const Sub& s) { return s.token == t; });
    }
    void raise(Args... args) {
        auto snapshot = subs_;  // callbacks may (un)subscribe
        for (auto& s : snapshot) {
            if (s.bound && (!s.owner || !s.owner->alive)) continue;
            if (!stillSubscribed(s.token)) continue;
            s.fn(args...);
        }
        std::erase_if(subs_, [](const Sub& s) { return s.bound && !s.owner->alive; });
    }
    std::size_t size() const { return subs_.size(); }
    void clear() { subs_.clear(); }

private:
    struct Sub {
        Token token;
        std::shared_ptr<LifeToken> owner;
        bool bound;
        std::function<void(Args...)> fn;
    };
    bool stillSubscribed(Token t) const {
        for (auto& s : subs_)
            if (s.token == t) return true;
        return false;
    }
    std::vector<Sub> subs_;
    Token next_ = 1;
};

/// A button's or slider's listeners: those bound in the scene stay when code removes its own.
template <class... Args>
class Listeners {
public:
    /// Binds a listener as the scene does; RemoveAllListeners keeps it.
    void AddPersistent(const Object* owner, std::function<void(Args...)> fn) {
        persistent_.subscribe(owner, std::move(fn));
    }
    /// Adds a listener from code.
    void AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        runtime_.subscribe(owner, std::move(fn));
    }
    /// Removes every listener added from code.
    void RemoveAllListeners() { runtime_.clear(); }
    void Invoke(Args... args) {
        persistent_.raise(args...);
        runtime_.raise(args...);
    }
    std::size_t size() const { return persistent_.size() + runtime_.size(); }

private:
    Event<Args...> persistent_, runtime_;
};

}  // namespace eng
