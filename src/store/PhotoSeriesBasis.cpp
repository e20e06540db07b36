/*
 * Records an inventory's photo series basis in the InventoryArea row with the lowest rowid. A
 * multiple-book basis updates only InventoryType, while a single book also writes the label and
 * three breaks. The update and its row check share one transaction, so a missing site row throws
 * DbError before the commit.
 */
#include "PhotoSeriesBasis.h"

namespace sorrelby::store {

const char* InventoryTypeCode(PhotoSeriesType type) {
    // Any type other than SingleBook yields "MB".
    return type == PhotoSeriesType::SingleBook ? "SB" : "MB";
}

void WritePhotoSeriesBasis(Database& work, const PhotoSeriesBasis& basis) {
    Transaction tx(work);
    const char* first = "(SELECT min(rowid) FROM InventoryArea)";
    if (basis.type == PhotoSeriesType::MultipleBooks) {
        work.prepare(std::string("UPDATE InventoryArea SET InventoryType = ? WHERE rowid = ") + first)
            .bind(1, InventoryTypeCode(basis.type))
            .run();
    } else {
        auto st = work.prepare(std::string("UPDATE InventoryArea SET InventoryType = ?, BookLabel = ?, LrgeBrk1 = ?, "
                                           "LrgeBrk2 = ?, LrgeBrk3 = ? WHERE rowid = ") +
                               first);
        st.bind(1, InventoryTypeCode(basis.type)).bind(2, basis.bookLabel);
        for (int i = 0; i < 3; ++i) {
            // Parameters 3 to 5 take breakInches[0] to [2] for LrgeBrk1 to LrgeBrk3; a break
            // without a value is bound as NULL.
            if (basis.breakInches[i]) st.bind(3 + i, *basis.breakInches[i]);
            else st.bindNull(3 + i);
        }
        st.run();
    }
    // With no InventoryArea row the subquery yields NULL, so no row matches and changes() is 0.
    if (work.changes() != 1)
        throw DbError(0, "The inventory has no site record (InventoryArea) to write its type into.");
    tx.commit();
}

} // namespace sorrelby::store
