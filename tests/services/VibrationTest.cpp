// Vibration pulses: real-time length, clamping, refusal of empty pulses, the motor.
#include "platform/core/Time.h"
#include "platform/services/Vibration.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Each test hands the vibration service a lambda as its motor, asks for pulses and compares what
// reached the lambda with what was asked. The accessor looks the service up from the fixture's
// engine on every call, and the first test checks that this yields the same object each time.
class VibrationTest : public EngineFixture {
  protected:
    Vibration& vibration() { return Vibration::of(*engine); }
};

TEST_F(VibrationTest, APulseLastsItsLengthInRealTimeEvenWhilePaused) {
    std::vector<int> motor;
    vibration().setMotor([&](int ms) { motor.push_back(ms); });
    vibration().vibrate(200);
    Time::setTimeScale(0);
    // Runs 9 frames, then 6 more: 0.15 s falls inside the 200 ms pulse and 0.25 s past it.
    seconds(0.15);
    EXPECT_TRUE(vibration().isVibrating());
    seconds(0.1);
    EXPECT_FALSE(vibration().isVibrating());
    EXPECT_EQ(motor, std::vector<int>{200});
    EXPECT_EQ(&Vibration::of(*engine), &vibration());
}

TEST_F(VibrationTest, OddLengthsAreClampedOrRefused) {
    struct Case {
        int asked;
        int motorGets;  // 0: the motor is not called
    } cases[] = {{50, 50}, {5000, Vibration::kLongestPulseMs}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        int got = 0;
        vibration().setMotor([&](int ms) { got = ms; });
        log::Capture capture;
        vibration().vibrate(c.asked);
        EXPECT_EQ(got, c.motorGets) << c.asked;
        // A refused pulse must leave a log line, while clamping 5000 stays silent.
        EXPECT_EQ(capture.lines().empty(), c.motorGets != 0) << c.asked;
    }
    EXPECT_EQ(vibration().pulseCount(), 2u);
}

}  // namespace
}  // namespace ob::test
