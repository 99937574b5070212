#pragma once

#include <charconv>
#include <ostream>
#include <string>

#include "engine/engine.h"

namespace mivalo {

// Readable failures: a term prints as its tag and fraction, each number in the shortest
// form that reads back as the same double, so values that the program's 15-digit text
// would show alike still differ here.
inline void PrintTo(const Term& t, std::ostream* os) {
  auto text = [](double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  };
  *os << '"' << t.Tag << "\" " << text(t.Num) << '/' << text(t.Den);
}

inline void PrintTo(const Integer& v, std::ostream* os) {
  *os << v.ToString();
}

inline void PrintTo(const CheckedInt64& v, std::ostream* os) {
  *os << v.ToString();
}

template <class I>
void PrintTo(const BasicFraction<I>& f, std::ostream* os) {
  *os << f.Num().ToString() << '/' << f.Den().ToString();
}

}  // namespace mivalo

namespace termtest {

// Terms as the tables write them: X(2, 1) is the x coefficient 2/1.
inline mivalo::Term X(double n, double d) {
  return {n, "x", d};
}
inline mivalo::Term Y(double n, double d) {
  return {n, "y", d};
}
inline mivalo::Term L(double n, double d) {
  return {n, "$", d};
}
inline mivalo::Term R(double n, double d) {
  return {n, "/", d};
}
inline const mivalo::Term kEq{0, "=", 0};

// The fraction's invariant, seen from outside.
template <class I>
bool InLowestTerms(const mivalo::BasicFraction<I>& f) {
  return f.Den().Sign() > 0 && CommonDivisor(f.Num(), f.Den()) == 1;
}

}  // namespace termtest
