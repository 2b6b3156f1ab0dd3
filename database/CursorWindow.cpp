#include "CursorWindow.h"

#include "Session.h"

#include "platform/Dataset.h"

#include <libpq-fe.h>

#include <atomic>

namespace praxo {

namespace {
std::atomic<int> nextCursor{1};
}

CursorWindow::CursorWindow(Session& session, QString sql, Params params, int chunkRows)
    : session_(&session), sql_(std::move(sql)), params_(std::move(params)), chunkRows_(chunkRows > 0 ? chunkRows : 1),
      name_(QStringLiteral("praxo_janela_%1").arg(nextCursor++)) {}

CursorWindow::~CursorWindow() { Close(); }

void CursorWindow::declare() {
    Close();
    // Inside a transaction the cursor lives as long as it; outside one it must outlive the
    // statement that declares it, so the server keeps its rows until it is closed.
    const bool hold = !session_->InTransaction();
    session_->Run(QStringLiteral("DECLARE %1 NO SCROLL CURSOR %2FOR\n%3")
                      .arg(name_, hold ? QStringLiteral("WITH HOLD ") : QString(), sql_),
                  params_);
    open_ = true;
    cursorAt_ = 0;
}

QString CursorWindow::fetchStatement(int rows) const {
    return QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(name_);
}

// The next chunk is asked for now; whoever needs the connection first takes it.
void CursorWindow::sendAhead() {
    if (!FetchAhead || !open_ || total_ >= 0 || aheadSent_ || aheadHeld_)
        return;
    session_->Send(fetchStatement(chunkRows_), [this] { takeAhead(); });
    aheadSent_ = true;
}

void CursorWindow::takeAhead() {
    aheadSent_ = false;
    ahead_ = session_->Receive(fetchStatement(chunkRows_));
    aheadHeld_ = true;
}

// A chunk asked for and no longer wanted: its result is taken and dropped.
void CursorWindow::dropAhead() noexcept {
    try {
        if (aheadSent_)
            takeAhead();
    } catch (...) {
    }
    aheadSent_ = aheadHeld_ = false;
    ahead_ = PgResult();
}

PgResult CursorWindow::fetch(int rows) {
    // The chunk asked for ahead is the one wanted: the cursor is read forward only.
    if (aheadSent_)
        takeAhead();
    PgResult result;
    if (aheadHeld_ && rows == chunkRows_) {
        result = std::move(ahead_);
        ahead_ = PgResult();
        aheadHeld_ = false;
    } else {
        dropAhead();
        result = session_->Run(fetchStatement(rows), {});
    }
    cursorAt_ += result.Rows();
    if (result.Rows() < rows)
        total_ = cursorAt_;
    return result;
}

void CursorWindow::load(Dataset& target, const PgResult& rows, int before) {
    LoadResult(target, rows, Numbers, before);
    rowsBefore_ = before;
    held_ = rows.Rows();
}

void CursorWindow::Start(Dataset& target) {
    windowed_ = true;
    total_ = counted_ = -1;
    declare();
    firstChunk_ = fetch(chunkRows_);
    load(target, firstChunk_, 0);
    if (total_ >= 0) {
        // Everything came in the first chunk: nothing left to read.
        windowed_ = false;
        Close();
    } else if (!CountColumn.isEmpty() && held_ > 0) {
        const int column = PQfnumber(firstChunk_.get(), CountColumn.toLower().toUtf8().constData());
        bool ok = false;
        const int count = column < 0 ? 0 : QString::fromUtf8(PQgetvalue(firstChunk_.get(), 0, column)).toInt(&ok);
        if (ok)
            counted_ = count - CountColumnExtra;
    }
    if (windowed_)
        sendAhead();
}

bool CursorWindow::Next(Dataset& target) {
    if (!windowed_)
        return false;
    const int wanted = rowsBefore_ + held_;
    if (total_ >= 0 && wanted >= total_)
        return false;
    if (!open_ || cursorAt_ != wanted) {
        // Back from the first chunk: a forward-only cursor starts again (a chunk asked for
        // ahead is dropped with the old one) and skips ahead.
        declare();
        if (wanted > 0)
            session_->Run(QStringLiteral("MOVE FORWARD %1 IN %2").arg(wanted).arg(name_), {});
        cursorAt_ = wanted;
    }
    PgResult rows = fetch(chunkRows_);
    if (rows.Rows() == 0)
        return false;
    load(target, rows, wanted);
    sendAhead();
    return true;
}

void CursorWindow::First(Dataset& target) {
    if (windowed_ && rowsBefore_ > 0)
        load(target, firstChunk_, 0);
}

void CursorWindow::All(Dataset& target) {
    if (!windowed_)
        return;
    windowed_ = false;
    Close();
    if (rowsBefore_ == 0 && total_ >= 0 && held_ >= total_)
        return;
    const int at = target.RecNo();
    PgResult rows = session_->Run(sql_, params_);
    load(target, rows, 0);
    total_ = held_;
    firstChunk_ = PgResult();
    if (at > 0)
        target.SetRecNo(at);
}

int CursorWindow::Count() {
    if (!windowed_)
        return -1;
    if (total_ >= 0)
        return total_;
    if (counted_ < 0)
        counted_ = session_->SelectOne(QStringLiteral("SELECT count(*) FROM (\n%1\n) contagem").arg(sql_), params_)
                       .toInt();
    return counted_;
}

void CursorWindow::Close() noexcept {
    dropAhead();
    if (!open_)
        return;
    open_ = false;
    try {
        PGconn* conn = session_->Handle();
        if (!conn || PQtransactionStatus(conn) == PQTRANS_INERROR || PQtransactionStatus(conn) == PQTRANS_UNKNOWN)
            return;
        // A cursor of a transaction that has ended is already gone; closing it again would
        // fail, and inside a later transaction the failure would spoil it.
        const Params name{{QStringLiteral("nome"), name_}};
        if (session_->SelectValue(QStringLiteral("SELECT 1 FROM pg_cursors WHERE name = :nome"), name).isValid())
            session_->Execute(QStringLiteral("CLOSE %1").arg(name_));
    } catch (...) {
    }
}

} // namespace praxo
