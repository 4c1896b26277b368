#pragma once
// The data checker as the tests run it, and what it says every data folder must hold.
#include <string>
#include <vector>

namespace fixture {

const std::string& checker_path();
// The checker's "--list-required" lines: "file PATH", "picture NAME" and "key KEY".
const std::vector<std::string>& required_lines();

}  // namespace fixture
