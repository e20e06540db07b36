#include "PrintContext.h"

namespace sorrelby::report::ui {

PrintContext::PrintContext(ReportDialogs& dialogs, StatusFunction status)
    : dialogs_(&dialogs), status_(std::move(status)) {}

void PrintContext::showStatus(const QString& text) const {
    if (status_) status_(text);
}

} // namespace sorrelby::report::ui
