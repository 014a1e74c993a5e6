/*
 * Takes one named option and its value out of the argument list, leaving value untouched when the
 * option is absent.
 */
#include <algorithm>
#include <iostream>

#include "Commands.h"

bool TakeOption(Arguments& args, const std::string& name, std::string& value) {
  auto at = std::find(args.begin(), args.end(), name);
  if (at == args.end()) return true;
  if (at + 1 == args.end()) {
    std::cerr << "option " << name << " needs a value\n";
    return false;
  }
  value = *(at + 1);
  args.erase(at, at + 2);
  return true;
}
