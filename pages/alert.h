#pragma once

#include <functional>

namespace polvenka {

// The system's alert sound: the one answer to bad input. Handed in, so that tests can count it.
using Alert = std::function<void()>;

}  // namespace polvenka
