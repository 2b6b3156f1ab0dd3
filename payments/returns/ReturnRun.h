// One reading of a payment-return file into the host's return form: the frame every
// processor shares. It empties Q_Retorno, reads the file named in Edit2 (the counting pass),
// writes the rows column by column with the dataset's conversions, and keeps the counts the
// host reports. A processor drives it line by line.
#pragma once

#include "ReturnLines.h"
#include "ReturnLookups.h"
#include "TF_Processar_Retorno.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace praxo::pagamento {

class ReturnFields;

inline const QString kConfirmacaoPagamentos = QStringLiteral("Confirmação de Pagamentos");
inline const QString kConfirmacaoAgendamento = QStringLiteral("Confirmação de Agendamento");
inline const QString kConsistenciaArquivo = QStringLiteral("Consistência de Arquivo");
inline const QString kArquivoRemessa = QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");

class ReturnRun {
public:
    // `blockBytes`: how much of the file each read takes.
    ReturnRun(TF_Processar_Retorno& form, ReturnLookups& lookups, qsizetype blockBytes = 1 << 20);

    TF_Processar_Retorno& Form;
    ReturnLookups& Lookups;

    // Empties Q_Retorno, reads the file's lines and repaints the form; `watch`, the layout's
    // own, sees every line of that reading. A missing, unreadable or empty file raises,
    // naming the file.
    void Start(LineWatch* watch = nullptr);
    const ReturnLines& Lines() const { return lines_; }
    // Refuses, by content, a file that is not of the processor's layout: every line `width`
    // characters wide (0: any width), the header's record type "0" at column `typeColumn` (0:
    // the header is not looked at), no control characters, no collection return's header.
    void RequireLayout(const QString& layout, int width, int typeColumn);
    // The refusal of a file not in `layout`, for the reason `why` found at line `line`
    // (1-based): nothing is imported.
    [[noreturn]] void RefuseLayout(const QString& layout, int line, const QString& why) const;

    // The refusal of a remittance file: the warning, then a silent abort.
    [[noreturn]] void RefuseRemittance();

    // A record handled without a row, with the reason the host's report shows.
    void NoRow(int line, const QString& key, const QString& reason);
    void PassedOver() { ++Form.Resumo.ignorados; }
    void Handled() { ++Form.Resumo.tratados; }
    int HandledCount() const { return Form.Resumo.tratados; }

    // The trailers. Every line is read by its record kind, a trailer's place is never taken for
    // granted: a trailer missing, or a count of it that is not what the file holds, is a
    // warning, and the clerk sees the warnings together once the file is read.
    void Warn(const QString& text);
    // The six digits from column `from` of line `line` (1-based) against `held`, what the
    // file holds; `trailer` names the record.
    void CompareCount(int line, int from, int held, const QString& trailer);
    // The file ends in its trailer (record kind `kind` at column `kindColumn`) whose count of
    // the file's lines starts at column `countFrom`. True when the last line is that trailer.
    bool CheckFileTrailer(int kindColumn, QChar kind, int countFrom);
    // Line `index` (0-based) holds record kind `kind` at column `column`.
    bool IsRecord(int index, int column, QChar kind) const;

    // Row writing: a row is inserted, filled and posted; the dataset converts the texts.
    void NewRow();
    void Text(const char* column, const QString& value);        // cut to the column's width
    void Integer(const char* column, qint64 value);
    // A text of digits into a number column; an empty text clears it, any other raises
    // naming the file's line and field.
    void NumberText(const char* column, const QString& value, const ReturnFields& from, const char* field);
    void Amount(const char* column, qint64 cents);
    void Date(const char* column, const QDate& value);          // a null date clears
    void Clear(const char* column);
    QString Read(const char* column) const;                     // the row's text of a column
    qint64 ReadInteger(const char* column) const;
    // Posts the row and hands it to the form, which may keep it in Q_Retorno or not. The rows
    // handed on leave Q_Retorno together, this many at a time, and all of them when the
    // reading ends or fails.
    static constexpr int kHandedOnRows = 512;
    void Post();

    // Ends the reading: the file is still the one counted, first row, and the warnings shown.
    // The processor has set b_processa.
    void Finish();
    // Leaves the form as an error must: no half-filled row, b_processa disabled.
    void Fail();

private:
    void dropHandedOn();

    ReturnLines lines_;
    qsizetype blockBytes_;
    int handedOn_ = 0;  // rows handed on still in Q_Retorno
};

} // namespace praxo::pagamento
