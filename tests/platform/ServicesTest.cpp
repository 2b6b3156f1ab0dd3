/*
 * Checks small services reached through free functions: dialogs, shell requests, settings and
 * short dates. Dialogs and shell go to a replaceable backend, so those tests install a recording
 * one, make their calls, read back what it kept and then pass null to give it up. The date tests
 * mostly take Qt's own dd/MM/yyyy formatting and parsing as the expected result instead of fixed
 * texts.
 */
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace praxo;

namespace {

TEST(Dialogs, ScriptedBackendAnswersFromItsQueueAndRecordsCaptions) {
    auto scripted = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(scripted);
    EXPECT_FALSE(Confirm("Excluir?"));  // default: No
    // A queued button wins over the default answer, which is still No here.
    scripted->QueueButton(mbYes);
    EXPECT_TRUE(Confirm("Excluir?"));
    scripted->SetDefaultConfirmation(true);
    EXPECT_TRUE(Confirm("Gravar?"));
    ShowWarning("Atenção");
    scripted->QueueText(std::nullopt);
    EXPECT_FALSE(Dialogs().Input("Senha", "Informe", "").has_value());
    // Three confirmations, one warning and one input make five entries in call order, so index 3
    // is the warning. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(scripted->Shown().size(), 5u);
    EXPECT_EQ(scripted->Shown()[0].caption, QString::fromUtf8(".:: Confirmação ::."));
    EXPECT_EQ(scripted->Shown()[3].caption, QString::fromUtf8(".:: Advertência ::."));
    EXPECT_EQ(CaptionFor(MessageKind::Error), ".:: Erro ::.");
    EXPECT_EQ(CaptionFor(MessageKind::Information), QString::fromUtf8(".:: Informação ::."));
    SetDialogBackend(nullptr);
}

TEST(Shell, RecordingBackendKeepsTheRequests) {
    auto shell = std::make_shared<RecordingShell>();
    SetShellBackend(shell);
    EXPECT_TRUE(Shell().Open("/tmp/a.pdf"));
    EXPECT_TRUE(Shell().Print("/tmp/b.pdf"));
    ASSERT_EQ(shell->requests.size(), 2u);
    EXPECT_EQ(shell->requests[1].verb, "print");
    SetShellBackend(nullptr);
}

TEST(Settings, OverridesEnvironmentAndMasksSecrets) {
    qputenv("PRAXO_SOME_KEY", "from-env");
    EXPECT_EQ(Setting("SOME_KEY"), "from-env");
    // PRAXO_SOME_KEY is still set in the environment, so the next check shows the override winning
    // over it, and its lower-case name shows that the lookup ignores case.
    OverrideSetting("SOME_KEY", "override");
    EXPECT_EQ(Setting("some_key"), "override");
    OverrideSetting("SOME_KEY", "");
    EXPECT_EQ(Setting("MISSING_KEY", "dflt"), "dflt");
    EXPECT_EQ(MaskSecret("PASSWORD", "x"), "********");
    EXPECT_EQ(MaskSecret("USER NAME", "x"), "x");
}

TEST(DateFormat, ShortDatesAndDayFractions) {
    EXPECT_EQ(FormatDate(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(FormatDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7))), "05/03/2024 09:08:07");
    EXPECT_EQ(ParseDate("29/02/2024"), QDate(2024, 2, 29));
    EXPECT_FALSE(ParseDate("31/02/2024").isValid());
    const QDateTime t(QDate(2024, 3, 5), QTime(0, 0));
    // Three hours are 10800 of a day's 86400 seconds, which is 0.125.
    EXPECT_DOUBLE_EQ(DaysBetween(t, t.addSecs(3 * 3600)), 0.125);
}

TEST(DateFormat, ShortDateIsTheTextOfTheDatesFormatAtEveryYear) {
    // The years with fewer or more than four digits, the turn of the months and of the year.
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1899, 12, 30), QDate(2026, 1, 15),
                           QDate(2024, 2, 29), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15)})
        EXPECT_EQ(FormatDate(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(FormatDate(QDate()), QString());
}

TEST(DateFormat, DateBytesAreTheShortDateWrittenAfterWhatTheBufferHolds) {
    // What stands before the date is kept, what follows is untouched; no date writes nothing.
    for (const QDate& d : {QDate(1, 1, 1), QDate(1899, 12, 31), QDate(2026, 1, 15), QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-44, 3, 15), QDate()}) {
        // Two marks before the date and one spare byte after the longest one: a write just outside
        // the date's own bytes changes a # and is caught below.
        char buffer[2 + MaxDateBytes + 1];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        // The returned pointer stands just past the last byte written, so it gives the length: 10
        // for 15/01/2026, 0 for an invalid date.
        char* end = AppendDate(buffer + 2, d);
        const QString expected = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        EXPECT_EQ(QString::fromLatin1(buffer + 2, end - (buffer + 2)), expected) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(QByteArray(buffer, 2), "##");
        EXPECT_TRUE(std::all_of(end, std::end(buffer), [](char c) { return c == '#'; }));
    }
}

// Rejected texts are compared too, since two invalid dates are equal. Qt's parser gets the trimmed
// text because ParseDate itself must accept blanks around a date.
TEST(DateFormat, ReadingAShortDateGivesWhatTheDatesFormatReads) {
    // Impossible days and months, year 0000, letters and blanks, other lengths and separators.
    for (const char* text : {"10/05/2026", " 29/02/2024 ", "29/02/2026", "31/04/2026", "00/01/2026", "01/13/2026",
                             "01/01/0000", "01/01/0001", "31/12/9999", "1a/05/2026", "10/05/20 6", "10-05-2026",
                             "1/5/2026", "10/05/26", "10/05/20266", "", "  "})
        EXPECT_EQ(ParseDate(QString::fromLatin1(text)),
                  QDate::fromString(QString::fromLatin1(text).trimmed(), QStringLiteral("dd/MM/yyyy")))
            << text;
}

} // namespace
