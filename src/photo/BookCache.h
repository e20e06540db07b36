#pragma once
#include "PhotoLibrary.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::photo {

// The books of an open photo database as the photo windows use them: a book's row is read
// once however often its photos are shown; the photo lists are read each time asked for.
class BookCache {
public:
    explicit BookCache(PhotoLibrary library) : library_(std::move(library)) {}

    // Every installed book, in the order installed; each is remembered (the first of a label).
    std::vector<Book> books();
    // The book of that label, read from the database the first time only. A label with no
    // book row (or one that cannot be read) gives a book holding only that label: no breaks
    // are known, so the large loading is one class.
    const Book& book(const std::string& label);
    // The photos of one book; none for a label that has no photos.
    std::vector<Photo> photosOfBook(const std::string& label) { return library_.photosOfBook(label); }
    // Every photo of every book.
    std::vector<Photo> allPhotos() { return library_.allPhotos(); }

private:
    PhotoLibrary library_;
    std::map<std::string, Book> books_;
};

} // namespace sorrelby::photo
