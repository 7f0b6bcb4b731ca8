#pragma once
// TStrings: an ordered list of texts, as a list box's Items are. The owner of
// the list hears of every change through OnChange.

#include <functional>
#include <string>
#include <vector>

class TStrings {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The text at index; throws std::out_of_range outside 0 .. Count - 1.
    const std::string& Strings(int index) const { return items_.at(index); }
    // Appends text and returns its index.
    int Add(const std::string& text) {
        items_.push_back(text);
        Changed();
        return Count() - 1;
    }
    void Clear() {
        if (items_.empty()) return;
        items_.clear();
        Changed();
    }
    // The index of the first text equal to text (exact, case-sensitive), or -1.
    int IndexOf(const std::string& text) const {
        for (int i = 0; i < Count(); ++i)
            if (items_[i] == text) return i;
        return -1;
    }

    std::function<void()> OnChange;

private:
    void Changed() {
        if (OnChange) OnChange();
    }

    std::vector<std::string> items_;
};
