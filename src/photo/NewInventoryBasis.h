#pragma once
#include "PhotoRecords.h"
#include "store/PhotoSeriesBasis.h"

namespace sorrelby::photo {

// The basis of a single-book inventory: the book's label and breaks. A break the book
// does not give (-1) or leaves empty is carried as empty, never as -1.
inline store::PhotoSeriesBasis SingleBookBasis(const Book& book) {
    store::PhotoSeriesBasis b;
    b.type = store::PhotoSeriesType::SingleBook;
    b.bookLabel = book.label;
    for (int i = 0; i < 3; ++i) b.breakInches[i] = UsableValue(book.breakInches[i]);
    return b;
}

inline store::PhotoSeriesBasis MultipleBooksBasis() {
    return {};
}

} // namespace sorrelby::photo
