#pragma once
// Stand-in for the phone's analytics client: it is started once and counts its starts.

namespace eng {

class AdStandIns;

class Analytics {
public:
    explicit Analytics(AdStandIns& host) : host_(host) {}
    /// The current engine's client.
    static Analytics& get();
    void Start();
    int starts() const { return starts_; }

private:
    AdStandIns& host_;
    int starts_ = 0;
};

}  // namespace eng
