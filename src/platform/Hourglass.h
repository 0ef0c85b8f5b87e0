// Shows the hourglass (wait) cursor while it lives and restores the cursor that was before,
// also when an exception passes. Guards nest. Without a GUI application it does nothing.
#pragma once

class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool active_ = false;
};
