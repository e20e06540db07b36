# Run at install time: writes share/sorrelby/data-version, one line telling this edition of
# the installed program data from any other (the version and a hash over every file), so a
# per-user program folder made from an older edition is brought up to date.
# Expects SORRELBY_DATA_DIR (the installed share/sorrelby, DESTDIR included) and VERSION.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SORRELBY_DATA_DIR}" "${SORRELBY_DATA_DIR}/*")
list(REMOVE_ITEM files data-version)
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SHA256 "${SORRELBY_DATA_DIR}/${f}" h)
  string(APPEND listing "${h} ${f}\n")
endforeach()
string(SHA256 digest "${listing}")
file(WRITE "${SORRELBY_DATA_DIR}/data-version" "${VERSION} ${digest}\n")
message(STATUS "Data stamp: ${SORRELBY_DATA_DIR}/data-version")
