#pragma once
#include <stdexcept>
#include <string>

namespace sorrelby::store {

// An engine failure: the engine's result code and its message, naming the file where known.
class DbError : public std::runtime_error {
public:
    DbError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

} // namespace sorrelby::store
