#pragma once
// PersistenceCheck: a condition that counts only once it has held for Duration seconds of game
// time without a break (checked once per frame).

namespace Zindles {

class PersistenceCheck {
public:
    explicit PersistenceCheck(float duration) : Duration(duration) {}

    /// False, and the count starts over, whenever `condition` is false.
    bool Check(bool condition);
    /// Seconds the condition has held, once it counts; else 0.
    float GoodFor(bool condition);

    float Duration;

private:
    bool isTrue = false;
    double startTime = 0;  // scaled time the condition last became true
};

}  // namespace Zindles
