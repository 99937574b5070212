#pragma once

// Key sequences for board tests, written as the student presses them:
//   "S0 O1 N3 E"  = equation key 0 (①), operator key 1 (×), number key 3, Execute.
//   C = button correction, M = menu correction, R = reload the board without the button
//   correction (as the clear command does).

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "mainwin/frmmain.h"

namespace mivalo::testing {

inline void Press(FrmMain& frm, const std::string& keys) {
  std::istringstream in(keys);
  std::string k;
  while (in >> k) {
    const int index = k.size() > 1 ? std::stoi(k.substr(1)) : 0;
    switch (k[0]) {
      case 'S':
        frm.ShikiKey(index);
        break;
      case 'O':
        frm.OpKey(index);
        break;
      case 'N':
        frm.NumberKey(index);
        break;
      case 'E':
        frm.Execute();
        break;
      case 'C':
        frm.ButtonCorrection();
        break;
      case 'M':
        frm.MenuCorrection();
        break;
      case 'R': {
        Shared& s = frm.shared();
        const std::string text = s.Problem[s.CurProblem][s.CurUnit];
        frm.ClearBoard();
        s.TermCount[1] = 0;
        s.TermCount[2] = 0;
        frm.SetProblem(text);
        break;
      }
      default:
        ADD_FAILURE() << "unknown key " << k;
    }
  }
}

// The four key groups as "J1 N0 O1 S1": Execute, number keys, operator keys, equation
// buttons; 1 all enabled, 0 all disabled, ? mixed.
template <class Keys>
char GroupState(const Keys& keys) {
  int on = 0;
  for (const auto* b : keys)
    on += b->enabled() ? 1 : 0;
  return on == 0 ? '0' : on == static_cast<int>(keys.size()) ? '1' : '?';
}

inline std::string Groups(const FrmMain& frm) {
  std::string out = "J";
  out += frm.cmdJikkou->enabled() ? '1' : '0';
  out += " N";
  out += GroupState(frm.cmdNumber);
  out += " O";
  out += GroupState(frm.cmdOPR);
  out += " S";
  out += GroupState(frm.cmdShiki);
  return out;
}

}  // namespace mivalo::testing
