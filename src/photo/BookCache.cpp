/*
 * Remembers book rows by label so each is read once; photo lists go straight to the library on
 * every call.
 */
#include "BookCache.h"

namespace sorrelby::photo {

std::vector<Book> BookCache::books() {
    std::vector<Book> all = library_.books();
    // try_emplace keeps an entry already cached, so a book read earlier through book() is not
    // replaced.
    for (const Book& b : all) books_.try_emplace(b.label, b);
    return all;
}

const Book& BookCache::book(const std::string& label) {
    auto it = books_.find(label);
    if (it != books_.end()) return it->second;
    std::optional<Book> found;
    try {
        found = library_.bookOf(label);
    } catch (const std::exception&) {
    }
    if (!found) {
        found.emplace();
        found->label = label;
    }
    // The placeholder is cached too, so a failed read is not retried. std::map nodes never move,
    // so the returned reference stays valid as more books are added.
    return books_.emplace(label, std::move(*found)).first->second;
}

} // namespace sorrelby::photo
