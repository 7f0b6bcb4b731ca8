#pragma once
// Runs a clean-up when the scope ends, whether it ends normally or by an error:
// device contexts and drawing objects are released on every path.

#include <utility>

template <typename F>
class Finally {
public:
    explicit Finally(F cleanUp) : cleanUp_(std::move(cleanUp)) {}
    ~Finally() { cleanUp_(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F cleanUp_;
};
