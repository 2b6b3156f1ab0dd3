// The lookup button a screen puts beside a code edit: a click (or F3 in the edit) opens
// the search dialog over the button's statement and writes the chosen code into the edit;
// leaving the edit with a code typed reads the code's description into a label. The
// statement's :names are bound parameters filled by the screen (OnParam); the searched
// column's name comes from the result itself.
#pragma once

#include "database/Params.h"

#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <QVariant>

#include <functional>

class QLabel;
class QLineEdit;

namespace praxo {

class Session;

class TkvPesquisa : public QToolButton {
    Q_OBJECT
public:
    enum class TOperador { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

    class TQuarlend {
    public:
        explicit TQuarlend(TkvPesquisa* owner) : owner_(owner) {}
        int PacketRecords = -1;          // -1: the dialog fetches every row
        Session* Connection = nullptr;
        QString MsgNotFound = QStringLiteral("...Não Encontrado");
        int Result = 0;                  // 1-based column of the code
        int Default = 1;                 // field preselected in the dialog
        TOperador Operator = TOperador::Contendo;
        QLabel* Description = nullptr;
        int ResultDesc = 0;              // 1-based column of the description
        int Width = 468;
        Params Parametros;               // values of the statement's :names

        bool Active() const { return false; }
        // True runs the statement once as a test and tells the user it ran.
        void SetActive(bool on);
        const QStringList& SQL() const { return sql_; }
        // The statement's lines; the parameter list is made again from its :names (each
        // without a value until the screen gives one).
        void SetSQL(const QStringList& lines);
        QStringList ParamNames() const { return paramNames_; }
        QLineEdit* Return() const { return return_; }
        // Hooks the edit: leaving it looks the code up, F3 in it clicks the button.
        void SetReturn(QLineEdit* edit);
        // Copies SQL, Connection, Default, PacketRecords, Description and Operator.
        void Assign(const TQuarlend& source);
        QString Statement() const { return sql_.join(QLatin1Char('\n')); }

    private:
        TkvPesquisa* owner_;
        QStringList sql_;
        QStringList paramNames_;
        QPointer<QLineEdit> return_;
    };

    explicit TkvPesquisa(QWidget* parent = nullptr);
    ~TkvPesquisa() override;

    TQuarlend QuarlendOptions{this};
    // Raised before every search and description lookup, so that the screen fills the
    // statement's parameters.
    std::function<void(TkvPesquisa&)> OnParam;
    // The button's own click, run after the search.
    std::function<void()> OnClick;

    void Param();
    void Click();
    // The description of the code in the return edit, read from the database; a code
    // without a row shows MsgNotFound. An empty edit reads nothing.
    void BuscaDescricao();
    QVariant UltimoCodigo() const { return codigo_; }
    // Every column of the row chosen in the last search (empty when it was cancelled), for
    // a screen that needs more of the row than its code, such as the key of an account
    // whose number others share.
    const QVariantList& LinhaEscolhida() const { return linha_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeCode(const QVariant& code);
    QVariant codigo_;
    QVariantList linha_;
};

} // namespace praxo
