#pragma once

namespace sorrelby::app::ui {

// How the status line shows a message: information in blue, an error in red with a beep,
// or nothing at all. Any key clears a message except the error of a refused key, which
// stays until a key is accepted.
enum class StatusMode { Information, Error, Clear, HeldError };

} // namespace sorrelby::app::ui
