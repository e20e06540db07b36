/*
 * Turns each change the inventory session reports into the matching Qt signal. The constructor
 * installs one listener on the session that switches on the change kind, and the destructor
 * removes it, so signals arrive only while the notifier exists.
 */
#include "SessionNotifier.h"

namespace sorrelby::app::ui {

SessionNotifier::SessionNotifier(InventorySession& session, QObject* parent) : QObject(parent), session_(session) {
    session_.setListener([this](const InventoryChange& c) {
        switch (c.kind) {
        case ChangeKind::Inventory: emit inventoryChanged(); break;
        case ChangeKind::Site: emit siteChanged(); break;
        case ChangeKind::PlotAdded: emit plotAdded(c.plotId); break;
        case ChangeKind::PlotRemoved: emit plotRemoved(c.plotId); break;
        case ChangeKind::Plot: emit plotChanged(c.plotId); break;
        case ChangeKind::PlotLines: emit plotLinesChanged(c.plotId); break;
        case ChangeKind::Results: emit resultsChanged(); break;
        case ChangeKind::Inputs: emit inputsChanged(); break;
        // The staleness signal carries the session's current resultsStale() value, read when the
        // change arrives, not a value taken from the change itself.
        case ChangeKind::Staleness: emit stalenessChanged(session_.resultsStale()); break;
        }
    });
}

// The session outlives the windows; it must not call into a notifier that is gone.
SessionNotifier::~SessionNotifier() {
    session_.setListener({});
}

} // namespace sorrelby::app::ui
