#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>

namespace testsupport {

/// Checks that `action` throws an `Error` with the exact message and, where given, the code.
template <typename Error, typename Action>
void ExpectError(Action&& action, const std::string& message, std::optional<int> code)
{
    try {
        action();
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), message);
        if constexpr (requires { error.Code(); }) {
            if (code) {
                EXPECT_EQ(error.Code(), *code);
            }
        }
        return;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "threw another error: " << other.what();
        return;
    }
    ADD_FAILURE() << "threw nothing; expected \"" << message << "\"";
}

/// Checks that `action` throws an `Error` with the given code and exact message.
template <typename Error, typename Action>
void ExpectErrorWithCode(Action&& action, int code, const std::string& message)
{
    ExpectError<Error>(std::forward<Action>(action), message, code);
}

/// Checks that `action` throws an `Error` with the exact message.
template <typename Error, typename Action>
void ExpectErrorMessage(Action&& action, const std::string& message)
{
    ExpectError<Error>(std::forward<Action>(action), message, std::nullopt);
}

} // namespace testsupport
