// The company logo of a report's header: loaded from the session's company once per report,
// before its first page prints; a logo that cannot be read leaves the picture empty.
#pragma once

#include <QImage>

namespace praxo {

class Session;

struct ReportLogo {
    QImage Picture;
    bool Enabled = true;
    int Tag = 0;  // 1 once the load was tried

    void Carrega(Session* sessao);
};

} // namespace praxo
