#pragma once
// A part of a window's record that one file alone defines and changes: the
// record holds it without knowing its type, and that file makes it, at its
// type's defaults, on first use. No other file can read or write it.

#include <memory>

template <class State>
class OwnState {
public:
    // Only a file that sees State's definition can call this.
    State& Get() {
        if (!state_) state_ = Pointer(new State{}, [](State* state) { delete state; });
        return *state_;
    }

private:
    // A deleter chosen where State is known, so the record need not know it.
    using Pointer = std::unique_ptr<State, void (*)(State*)>;
    Pointer state_{nullptr, nullptr};
};
