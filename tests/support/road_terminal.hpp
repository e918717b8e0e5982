#pragma once
// A scripted terminal that plays the same road of keys again and again, and
// notes how deep the stack stands at every key read, so that a long run can
// show that nothing piles up.

#include "console/key.hpp"
#include "support/scripted_terminal.hpp"
#include "console/terminal.hpp"

#include <cstdint>
#include <span>

namespace zembranox::testing {

class RoadTerminal final : public console::Terminal {
public:
    RoadTerminal(std::span<const console::Key> road, int times) : road_(road), timesLeft_(times) {}

    void present(const console::ScreenBuffer&) override {}
    console::Key readKey() override {
        noteStack();
        if (timesLeft_ == 0) return console::keys::none;
        const console::Key key = road_[next_++];
        if (next_ == road_.size()) {
            next_ = 0;
            --timesLeft_;
            ++roadsDone_;
            if (probe_ != nullptr && roadsDone_ >= sampleRoad_) {
                latestSample_ = probe_();
                if (roadsDone_ == sampleRoad_) firstSample_ = latestSample_;
            }
        }
        return key;
    }
    void waitForInput() override {
        if (timesLeft_ == 0) throw testing::InputExhausted{};
    }
    void beep() override {}
    bool terminationRequested() const override { return false; }

    // Calls `probe` when `road` roads are done and again at the end of every
    // later road, keeping the first and the latest reading.
    void sampleFrom(int road, long (*probe)()) {
        sampleRoad_ = road;
        probe_ = probe;
    }
    long firstSample() const { return firstSample_; }
    long latestSample() const { return latestSample_; }

    int roadsDone() const { return roadsDone_; }
    // The deepest stack address seen during the road after the sampled one,
    // and during the last road played in full. Keys are read ahead, so the
    // first roads differ from the steady state; compare roads after a warm-up.
    std::uintptr_t deepestAfterSample() const { return firstDeepest_; }
    std::uintptr_t deepestInLastFullRoad() const { return lastFullDeepest_; }

private:
    void noteStack() {
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (roadsDone_ != lastRoadSeen_) {
            lastRoadSeen_ = roadsDone_;
            lastFullDeepest_ = lastDeepest_;
            lastDeepest_ = here;
        }
        if (here < lastDeepest_) lastDeepest_ = here;
        if (roadsDone_ == sampleRoad_) firstDeepest_ = lastDeepest_;
    }

    std::span<const console::Key> road_;
    std::size_t next_ = 0;
    int timesLeft_;
    int roadsDone_ = 0;
    int lastRoadSeen_ = 0;
    int sampleRoad_ = -1;
    long (*probe_)() = nullptr;
    long firstSample_ = 0;
    long latestSample_ = 0;
    std::uintptr_t firstDeepest_ = UINTPTR_MAX;
    std::uintptr_t lastDeepest_ = UINTPTR_MAX;
    std::uintptr_t lastFullDeepest_ = UINTPTR_MAX;
};

}  // namespace zembranox::testing
