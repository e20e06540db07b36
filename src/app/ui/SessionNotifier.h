#pragma once
#include "app/InventorySession.h"

#include <QObject>

namespace sorrelby::app::ui {

// The inventory session's changes as signals, so each window part follows what it shows.
// Listens for as long as it lives.
class SessionNotifier : public QObject {
    Q_OBJECT
public:
    SessionNotifier(InventorySession& session, QObject* parent = nullptr);
    ~SessionNotifier() override;

signals:
    void inventoryChanged();
    void siteChanged();
    void plotAdded(qint64 plotId);
    void plotRemoved(qint64 plotId);
    void plotChanged(qint64 plotId);
    void plotLinesChanged(qint64 plotId);
    void resultsChanged();
    void inputsChanged();
    void stalenessChanged(bool stale);

private:
    InventorySession& session_;
};

} // namespace sorrelby::app::ui
