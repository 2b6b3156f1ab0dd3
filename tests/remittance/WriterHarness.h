// Runs one writer over a fixture into a temporary folder and hands back its lines and the
// message boxes it showed.
#pragma once

#include "RemessaFixture.h"

#include "collection/remittance/WriterRegistry.h"

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace praxo::test {

class WriterHarness {
public:
    WriterHarness() : dialogs_(std::make_shared<ScriptedDialogs>()) { SetDialogBackend(dialogs_); }
    ~WriterHarness() { SetDialogBackend(nullptr); }

    QString Path() const { return dir_.filePath(QStringLiteral("remessa.rem")); }

    // Runs the writer; an exception propagates to the test.
    std::vector<QByteArray> Run(const char* exportName, const RemessaFixture& fixture, int layout = 1) {
        form_ = fixture.Form(Path(), layout);
        dialogs_->ClearShown();
        const remessa::WriterDescription* writer = remessa::FindWriter(QString::fromLatin1(exportName));
        if (!writer) {
            ADD_FAILURE() << exportName << " is not registered";
            return {};
        }
        remessa::RunWriter(*writer, *form_);
        KimbralBlanks = TakeOffKimbralBlanks(QString::fromLatin1(exportName), Path());
        return RemittanceLines(Path());
    }

    // Whether the last run's file ended in Kimbral's 43 blanks (taken off before reading).
    bool KimbralBlanks = false;

    const std::vector<ShownDialog>& Shown() const { return dialogs_->Shown(); }
    TF_ArquivoRemessaDetalhe& Form() { return *form_; }

private:
    QTemporaryDir dir_;
    std::shared_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TF_ArquivoRemessaDetalhe> form_;
};

// Characters `first`..`last` (1-based, inclusive) of a line.
inline QByteArray At(const QByteArray& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

} // namespace praxo::test
