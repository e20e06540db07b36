/*
 * Rolls an inventory back to an older structure. It walks the versions from newest down, dropping
 * the fields each one added, in one transaction.
 */
#include "OlderStructure.h"

#include "store/Schema.h"
#include "store/StructureUpgrade.h"

#include <stdexcept>

namespace sorrelby::test {

void MakeOlderStructure(store::Database& db, const std::string& version) {
    using namespace store;
    // The version text becomes a number for the comparisons below.
    const double v = structureVersionNumber(version);
    Transaction tx(db);
    struct Step {
        double version;
        const std::vector<UpgradeField>& fields;
    };
    // For a target of "2.3", v is 2.3. The step for 2.5 runs (2.3 ≤ 2.45), 2.4 runs (2.3 ≤ 2.35),
    // and 2.3 breaks (2.3 > 2.25). The 0.05 margin absorbs floating-point error.
    for (const Step& step : {Step{2.5, fieldsAddedIn25()}, Step{2.4, fieldsAddedIn24()}, Step{2.3, fieldsAddedIn23()},
                             Step{2.2, fieldsAddedIn22()}}) {
        if (v > step.version - 0.05) break;
        for (const auto& f : step.fields)
            if (!ChangeTableField(db, f.table, "DELETE", f.name, 0, 0))
                throw std::runtime_error("cannot drop " + f.name);
        // Lengths and diameters were whole numbers before 2.4; depths always held decimals.
        if (step.version > 2.35 && step.version < 2.45)
            for (const auto& r : fieldsMadeDecimalIn24())
                if (std::string(r.table) != "Plot") ChangeFieldTypes(db, r.table, r.fields, Database::WholeNumber);
    }
    db.prepare("UPDATE DBinformation SET TableStructureVersion = ?").bind(1, version).run();
    // Commits only after all drops and the version update are done.
    tx.commit();
}

} // namespace sorrelby::test
