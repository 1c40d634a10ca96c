#pragma once
// The X screen's first monitor shown at another refresh rate for as long as
// one lives (a mode of the same size with timings of that rate, as on Xvfb,
// whose own mode has none): RandR then tells that rate.
namespace presenttest {

class ScreenRate {
public:
    explicit ScreenRate(int refreshHz);
    ~ScreenRate();
    ScreenRate(const ScreenRate&) = delete;
    ScreenRate& operator=(const ScreenRate&) = delete;

    // Whether the screen shows the rate asked for.
    bool Shown() const { return shown_; }

private:
    void* display_ = nullptr;
    unsigned long crtc_ = 0, output_ = 0, oldMode_ = 0, mode_ = 0;
    bool shown_ = false;
};

}  // namespace presenttest
