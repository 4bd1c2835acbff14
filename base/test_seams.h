#pragma once
#include <functional>

// The stand-ins that tests put in place of the clock, the program folder, the
// dialogs, the printer and the like. Each seam registers, beside its own
// definition, how to put back what a normal run has, so that a test puts
// them all back with one call and nobody keeps a list of them by hand.
namespace TestSeams {

// One registration, made at start-up by an object at namespace scope in the
// file that defines the seam: whenever the linker takes the seam, it takes
// the registration with it.
class Reset {
public:
    explicit Reset(std::function<void()> reset);
};

// Every registered seam back to what a normal run has.
void resetAll();
}
