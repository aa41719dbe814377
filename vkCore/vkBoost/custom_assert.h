#pragma once

// The handlers of Boost's assertions. Targets that link vkBoost are built with
// BOOST_ENABLE_ASSERT_HANDLER, so every failed BOOST_ASSERT of their code and of Boost's
// headers comes here: it is written to the "message" channel (when active), then the
// assertion hook decides; without a hook the process ends.

namespace boost
{
void assertion_failed_impl(const char* expression, const char* function, const char* file, long line);
void assertion_failed_msg_impl(const char* expression, const char* message, const char* function, const char* file,
                               long line);
} // namespace boost
