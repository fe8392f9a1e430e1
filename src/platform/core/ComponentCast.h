#pragma once
// Whether a component is a T, learnt once per concrete class: the finders ask it for every
// component of an object, often every frame, and dynamic_cast compares the class chain's names
// each time it is asked.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class ComponentCast {
public:
    template <class T>
    static T* as(Component& c) {
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) return &c;  // every component is one
        else return lookup<T>(c);
    }

private:
    static constexpr signed char kUnknown = -1;
    template <class T>
    static T* lookup(Component& c) {
        std::vector<signed char>& known = table<std::remove_cv_t<T>>();
        const std::uint32_t i = classIndex(c);
        if (i >= known.size()) known.resize(i + 1, kUnknown);
        if (known[i] == kUnknown) known[i] = dynamic_cast<T*>(&c) ? 1 : 0;
        if (!known[i]) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(&c);
        else
            return dynamic_cast<T*>(&c);  // an interface beside Component: the offset varies by class
    }
    template <class T>
    static std::vector<signed char>& table() {
        static std::vector<signed char> known;  // by class index: -1 not asked yet, 0 no, 1 yes
        return known;
    }
    /// A dense number for the component's concrete class, fixed at its first question.
    static std::uint32_t classIndex(const Component& c) {
        if (c.classIndex_ == 0) c.classIndex_ = indexOf(typeid(c));
        return c.classIndex_;
    }
    static std::uint32_t indexOf(const std::type_info& type);
};

}  // namespace eng
