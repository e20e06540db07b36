#include "ReportOutput.h"

namespace sorrelby::report::ui {

ReportOutput::ReportOutput(store::ProgramFiles files, app::ui::UserDialogs dialogs, QWidget* window,
                           PrintContext::StatusFunction status)
    : QObject(window), window_(window), dialogs_(dialogs),
      context_(std::make_unique<PrintContext>(dialogs_, std::move(status))),
      viewer_(std::make_unique<ReportViewer>(*context_, std::move(files), window)) {
    setObjectName("reportOutput");
}

ReportOutput::~ReportOutput() = default;

void ReportOutput::showReport() { viewer_->showReport(); }

void ReportOutput::printerSetup() { PrinterSetup(*context_, window_); }

} // namespace sorrelby::report::ui
