#pragma once
// TSet: a small set of enumeration values, as the component library's sets
// (TShiftState, TBorderIcons) are. Value n is bit n.

#include <initializer_list>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E value : values) bits_ |= Bit(value);
    }

    constexpr bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr unsigned Bits() const { return bits_; }
    constexpr TSet& Include(E value) {
        bits_ |= Bit(value);
        return *this;
    }
    constexpr TSet& Exclude(E value) {
        bits_ &= ~Bit(value);
        return *this;
    }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr unsigned Bit(E value) { return 1u << static_cast<unsigned>(value); }
    unsigned bits_ = 0;
};
