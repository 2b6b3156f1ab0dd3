// What one return reader is, as data: the bank codes it passes to each lookup, the names in
// its messages, the layouts and record types it reads, the table of the detail record
// (start, length, conversion, where the value goes), the lookups, and its credit-date,
// reason and settlement rules. The engine (ReaderEngine) does everything else the same way
// for every reader; hooks exist for the few readers that truly differ.
#pragma once

#include "ReasonTable.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace praxo {
class TF_ArquivoRetornoDetalhe;
}

namespace praxo::readers {
class ReturnFile;
}

namespace praxo::readers {

enum class Conversion {
    Text,          // trimmed text
    Number,        // number; 0 when the text is not one
    Amount,        // number / 100
    AmountAdded,   // number / 100 added to the value already in the column
    DateDDMMYY,    // null first; null when the text is no date
    DateDDMMYYYY,
    DateYYYYMMDD,
};

// Where a field read from the line goes: a column of cdsRetorno, or a working value that
// only the lookups and the reason rule see.
enum class Into {
    Row,
    TitleKey,        // chaveTitulo of the title lookup (number)
    AccountKey,      // chaveConta handed in to the account lookup (number)
    AccountNumber,   // numeroConta of the account lookup (number)
    CompanyId,       // identificacaoEmpresaBanco of the account lookup (text)
    ReasonCodes,     // the raw reason field (the reason rule reads it)
};

struct LineField {
    const char* name;   // column of cdsRetorno (Into::Row), else a description for messages
    int start;          // 1-based column
    int length;
    Conversion conversion;
    Into into = Into::Row;
};
using FieldTable = std::vector<LineField>;

struct Slice {
    int start = 0;
    int length = 0;
    bool Present() const { return length > 0; }
};

// A record type test: the trimmed bytes of the slice equal one of the values.
struct RecordTest {
    Slice slice;
    std::vector<const char*> values;
    bool Matches(QByteArrayView line) const;
};

// A header record whose date the detail lines after it use (credit date or file date).
struct HeaderCapture {
    RecordTest test;
    Slice date;
};

// Bank codes passed to the file-name check, the title lookup, the account lookup and the
// settlement lookup.
struct BankCodes {
    int fileName = 0;
    int title = 0;
    int account = 0;
    int settlement = 0;
};

enum class TitleLookup {
    ByNossoNumero,       // LocalizaSequencialTitulo(title code, title key, NOSSO_NUMERO, 0)
    KeyFromLineChecked,  // the title key as read, once TituloPertenceEmpresa confirms it
    Factoring,           // LocalizaTituloFactoring(title code, title key)
};

struct CreditDateRule {
    enum class Kind {
        FromTable,       // the table's DATA_CREDITO field, as read
        ChooseText,      // the text at `pledged` for a pledged account, else at `normal`
        PledgedReplace,  // after the table: for a pledged account, DATA_MOVIMENTO when set,
                         // else the header date when it is a date
    };
    Kind kind = Kind::FromTable;
    Slice normal;
    Slice pledged;
    bool alwaysPledged = false;     // ChooseText: the pledged text whatever the account
    bool zerosUsePledged = false;   // ChooseText: "000000" at `normal` takes the pledged text
    bool headerFallback = false;    // ChooseText: an empty text takes the header date
    Conversion headerDate = Conversion::DateDDMMYY;   // PledgedReplace: how the header date reads
};

enum class ReasonStyle {
    None,            // MOTIVO_REJEICAO is left empty
    Pairs,           // two-character codes; only described codes are shown
    AdicionaMotivo,  // the same, under the name some readers' routines give it
    SingleCode,      // the whole trimmed field is one code
    Flags,           // one column per reason, "1" sets it; code = the flag's number ("01")
    TrimmedFlags,    // as Flags, counted from the first column after the field's leading blanks
    Triples,         // groups of three characters, the code being the last two of each
    Triplets,        // codes of three characters side by side, each the whole group
};

struct ReasonRule {
    ReasonStyle style = ReasonStyle::None;
    const ReasonTable* table = nullptr;
    int maxLength = 0;   // 0: the whole text
};

struct SettlementRule {
    enum class Kind { Lookup, List, None };
    Kind kind = Kind::Lookup;   // Lookup: BuscaInstrucaoBancoLiquida(occurrence, settlement code) > 0
    std::vector<int> codes;     // List: the occurrences that settle
};

// The values of one detail line while the engine fills its row.
struct LineContext {
    LineContext(TF_ArquivoRetornoDetalhe& f, QByteArrayView l, int n) : form(f), line(l), fileLine(n) {}
    TF_ArquivoRetornoDetalhe& form;
    QByteArrayView line;
    int fileLine = 0;                 // 1-based
    double titleKey = 0;
    double accountKey = 0;
    double originalAccountKey = 0;
    double accountNumber = 0;
    double pledged = 0;               // cobrancaCaucionada of the account lookup
    QString companyId;
    QByteArrayView reasonCodes;
    QByteArrayView headerDate;        // the last header's trimmed date text, empty before one
};

// What a return file of some layout items looks like. The import refuses a file that does
// not look so before it reads anything; the reader itself takes whatever lines it is given.
struct ReturnLayout {
    const char* name = "CNAB 400";     // in the import's messages
    std::vector<int> items;            // the rgLayout items with this look
    std::vector<int> widths;           // every line is one of these wide (bytes)
    std::vector<RecordTest> header;    // the first line passes every test: the return header
    Slice bank;                        // where the header names the bank; absent: nowhere
    std::vector<int> banks;            // codes the reader's files carry besides its BankCodes
};

// The banks' standard return layouts.
ReturnLayout Cnab400Return(std::vector<int> items);   // "02RETORNO" at 1, bank at 77, 400 wide
ReturnLayout Cnab240Return(std::vector<int> items);   // file header record "0" of a return, bank at 1, 240 wide

struct ReaderDescription;

struct ReaderHooks {
    std::function<void(LineContext&)> afterFields;   // after the table, before the lookups
    std::function<void(LineContext&)> beforePost;    // after the settlement flag
    // The title key of the line in place of the description's title lookup.
    std::function<double(LineContext&)> findTitle;
    // The reading of the file's lines in place of the frame's detail loop, once the frame has
    // counted the lines and accepted the layout: for a reader that reads the file twice or
    // joins several records into one row.
    std::function<void(const ReaderDescription&, TF_ArquivoRetornoDetalhe&, const ReturnFile&)> readLines;
    // The whole call in place of the frame's, for a reader that words its file-name check
    // its own way or takes its bank from the return being imported; it ends in ReadLines.
    std::function<void(const ReaderDescription&, TF_ArquivoRetornoDetalhe&)> run;
};

struct ReaderDescription {
    const char* exportName = "";
    const char* body = "";             // the reader's routine, for messages and documentation
    BankCodes codes;
    QString fileNameSubject;           // "Banco Bradesco": "Nome do arquivo fora do padrão para o " + this + "."
    QString layoutSubject;             // "o Bradesco": "Layout \"CNAB240\" não disponível para " + this + "."; empty: no message
    QString layoutText;                // the whole layout message, for a reader that words it otherwise
    std::vector<int> layouts{1};       // rgLayout items read
    std::vector<int> segmentLayouts;   // of those, the items read as CNAB 240 (segments T and U, one row per title)
    int recordWidth = 400;
    std::vector<ReturnLayout> returnLayouts{Cnab400Return({1})};   // the look of a file of each item read
    RecordTest detail{{1, 1}, {"1"}};
    std::optional<HeaderCapture> header;
    FieldTable fields;
    TitleLookup titleLookup = TitleLookup::ByNossoNumero;
    std::optional<QString> fixedCompanyId;   // passed instead of a CompanyId field
    bool operationDateFromMovement = false;  // DATA_OPERACAO := DATA_MOVIMENTO
    CreditDateRule creditDate;
    ReasonRule reasons;
    SettlementRule settlement;
    ReaderHooks hooks;
};

} // namespace praxo::readers
