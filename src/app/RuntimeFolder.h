#pragma once

namespace sorrelby::app {

// A program started from a shell without a desktop session has no XDG_RUNTIME_DIR, and the
// window toolkit then warns about it on every run. This gives the variable the private
// folder the toolkit would fall back on (/tmp/runtime-USER, made with mode 0700) before
// the toolkit starts; a folder there that is not the user's own, or not private, is left
// to the toolkit's own warning.
void ProvideRuntimeFolder();

} // namespace sorrelby::app
