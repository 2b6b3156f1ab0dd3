// Every reason text of the readers' tables against the texts each bank's layout documentation
// gives (tests/data/returns/reason-texts.tsv: table, occurrences, code, text as a JSON
// string). A text not marked as our own reading must be the documented text of that bank for
// that occurrence and code, character for character; a code the documentation gives a text
// for must carry that text, never our own reading of it.
//
// Occurrences in the file: a list such as "3", "6,17" or "3,50-99"; "*" for a text that
// serves every occurrence; "other" for the texts of every occurrence that has no list of its
// own.
#include "collection/readers/ReaderTables.h"
#include "collection/readers/ReaderTablesCnab240Regional.h"
#include "collection/readers/ReaderTablesItauDaycoval.h"
#include "collection/readers/ReasonBuilders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace praxo::readers;

namespace {

const std::map<QString, const ReasonTable*>& tables() {
    static const std::map<QString, const ReasonTable*> all = {
        {QStringLiteral("AbcBrasil"), &AbcBrasilReasonTable()},
        {QStringLiteral("BancoNordeste"), &BancoNordesteReasonTable()},
        {QStringLiteral("Banestes"), &BanestesReasonTable()},
        {QStringLiteral("Bic"), &BicReasonTable()},
        {QStringLiteral("Bradesco"), &BradescoReasonTable()},
        {QStringLiteral("Brasil"), &BrasilReasonTable()},
        {QStringLiteral("Caixa"), &CaixaReasonTable()},
        {QStringLiteral("Citibank"), &CitibankReasonTable()},
        {QStringLiteral("Cnab240"), &Cnab240ReasonTable()},
        {QStringLiteral("CreditPartners"), &CreditPartnersReasonTable()},
        {QStringLiteral("Daycoval"), &DaycovalReasonTable()},
        {QStringLiteral("FactoringNa"), &FactoringNaReasonTable()},
        {QStringLiteral("Fibra"), &FibraReasonTable()},
        {QStringLiteral("FibraV3"), &FibraV3ReasonTable()},
        {QStringLiteral("Finaxis"), &FinaxisReasonTable()},
        {QStringLiteral("Hsbc"), &HsbcReasonTable()},
        {QStringLiteral("Indusval"), &IndusvalReasonTable()},
        {QStringLiteral("Itau"), &ItauReasonTable()},
        {QStringLiteral("Kobold"), &KoboldReasonTable()},
        {QStringLiteral("Paulista"), &PaulistaReasonTable()},
        {QStringLiteral("Pine"), &PineReasonTable()},
        {QStringLiteral("Rendimento"), &RendimentoReasonTable()},
        {QStringLiteral("Rural"), &RuralReasonTable()},
        {QStringLiteral("Safra"), &SafraReasonTable()},
        {QStringLiteral("Santander"), &SantanderReasonTable()},
        {QStringLiteral("Sicredi"), &SicrediReasonTable()},
        {QStringLiteral("Sofisa"), &SofisaReasonTable()},
        {QStringLiteral("TrendBank"), &TrendBankReasonTable()},
        {QStringLiteral("Unibanco"), &UnibancoReasonTable()},
        {QStringLiteral("Voiter"), &VoiterReasonTable()},
        {QStringLiteral("VotorantimPair"), &VotorantimPairReasonTable()},
        {QStringLiteral("VotorantimQuad"), &VotorantimQuadReasonTable()},
    };
    return all;
}

struct Documented {
    QString table;
    bool every = false;   // "*" or "other": the entry for any occurrence
    std::set<int> occurrences;
    QString code;
    QString text;
    int line = 0;

    bool Covers(int occurrence) const {
        return occurrence == ReasonTable::kAnyOccurrence ? every : occurrences.count(occurrence) > 0;
    }
};

std::vector<Documented> documented() {
    std::vector<Documented> rows;
    QFile file(QStringLiteral(PRAXO_TEST_DATA_DIR "/reason-texts.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        QString text = QString::fromUtf8(file.readLine());
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        const QStringList cols = text.split(QLatin1Char('\t'));
        if (text.isEmpty() || cols.size() < 4)
            continue;
        Documented d;
        d.table = cols[0];
        d.code = cols[2];
        d.line = line;
        d.every = cols[1] == QLatin1String("*") || cols[1] == QLatin1String("other");
        if (!d.every)
            for (const QString& part : cols[1].split(QLatin1Char(','))) {
                const QStringList range = part.split(QLatin1Char('-'));
                for (int o = range.first().toInt(); o <= range.last().toInt(); ++o)
                    d.occurrences.insert(o);
            }
        // The text is a JSON string: it may hold a tab, and its blanks show at both ends.
        const QJsonDocument json = QJsonDocument::fromJson("[" + cols.mid(3).join(QLatin1Char('\t')).toUtf8() + "]");
        d.text = json.array().at(0).toString();
        rows.push_back(d);
    }
    return rows;
}

const Documented* documentedFor(const std::vector<Documented>& rows, const QString& table, int occurrence,
                                const QString& code) {
    for (const Documented& d : rows)
        if (d.table == table && d.code == code && d.Covers(occurrence))
            return &d;
    return nullptr;
}

TEST(DocumentedReasonTexts, TheDataFileNamesOnlyKnownTables) {
    const std::vector<Documented> rows = documented();
    ASSERT_FALSE(rows.empty()) << "reason-texts.tsv not read";
    for (const Documented& d : rows) {
        EXPECT_TRUE(tables().count(d.table)) << "line " << d.line << ": " << d.table.toStdString();
        EXPECT_FALSE(d.text.isEmpty()) << "line " << d.line;
    }
}

TEST(DocumentedReasonTexts, EveryTextNotOurOwnIsTheBanksText) {
    const std::vector<Documented> rows = documented();
    for (const auto& [name, table] : tables())
        for (const ReasonTable::Held& held : table->Entries()) {
            if (held.text.isEmpty())
                continue;   // an entry that stops a text, not a text
            const Documented* d = documentedFor(rows, name, held.occurrence, held.code);
            const std::string where = (name + QLatin1Char(' ') +
                                       (held.occurrence == ReasonTable::kAnyOccurrence
                                            ? QStringLiteral("*")
                                            : QString::number(held.occurrence)) +
                                       QLatin1Char('/') + held.code)
                                          .toStdString();
            if (held.ownReading)
                EXPECT_EQ(d, nullptr) << where << ": documented as \"" << (d ? d->text.toStdString() : "")
                                      << "\", marked as our own reading";
            else if (!d)
                ADD_FAILURE() << where << ": \"" << held.text.toStdString()
                              << "\" is not documented for this bank and not marked as our own reading";
            else
                EXPECT_EQ(held.text, d->text) << where;
        }
}

TEST(DocumentedReasonTexts, EveryDocumentedTextIsInItsTable) {
    for (const Documented& d : documented()) {
        const auto found = tables().find(d.table);
        if (found == tables().end())
            continue;
        const ReasonTable& table = *found->second;
        std::vector<int> occurrences(d.occurrences.begin(), d.occurrences.end());
        if (d.every)
            occurrences.push_back(ReasonTable::kAnyOccurrence);
        for (int occurrence : occurrences) {
            const QString* text = table.Find(occurrence, d.code);
            ASSERT_NE(text, nullptr) << "line " << d.line << ": " << d.table.toStdString() << " " << occurrence
                                     << "/" << d.code.toStdString();
            EXPECT_EQ(*text, d.text) << "line " << d.line;
            // Stored as the bank wrote it, without its code.
            EXPECT_EQ(StoredReason(table, occurrence, d.code), d.text) << "line " << d.line;
        }
    }
}

} // namespace
