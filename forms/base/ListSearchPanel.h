// The search panel of the title lists: company, search field, operator, the word and its
// case, the situation boxes and the "Pesquisa" button. Each list names the controls and
// gives its fields and operators; the panel lays them out, wires them, and turns the field,
// operator and word into the statement's criterion block.
#pragma once

#include "SearchOperators.h"

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace praxo {

class Query;

// A control's object name and caption.
struct NamedControl {
    QString name;
    QString caption;
};

struct ListSearchSetup {
    QString empresa;               // object name of the company box
    QStringList labels;            // captions of the company, field, operator and word labels
    QStringList fields;            // the field box's items
    QStringList operadores;        // the operator box's items, the same for every field
    // Or the operators of each field: the box is filled again, first item chosen, when the
    // field changes.
    std::function<QStringList(int field)> operadoresDoCampo;
    NamedControl maiusculas, minusculas, identico;  // the word's case (upper case checked)
    QList<NamedControl> situacoes;  // the situation boxes, the first one checked
    // The situation boxes never all unchecked: unchecking the last checks the first (or,
    // when that was the first, the second).
    bool umaSituacao = false;
    // F9 presses "Pesquisa", and choosing a company searches at once.
    bool pesquisaRapida = false;
};

class ListSearchPanel : public QGroupBox {
    Q_OBJECT
public:
    ListSearchPanel(const ListSearchSetup& setup, QWidget* parent);

    QComboBox* Empresa;
    QComboBox* Campo;
    QComboBox* Operador;
    QLineEdit* Word_Search;
    QRadioButton* Maiusculas;
    QRadioButton* Minusculas;
    QRadioButton* Identico;
    QList<QCheckBox*> Situacoes;
    QToolButton* B_Pesquisa;

    // The controls, for a list that keeps them under its own names.
    void ControlesEm(QComboBox*& empresa, QComboBox*& campo, QComboBox*& operador, QLineEdit*& palavra,
                     QRadioButton*& maiusculas, QRadioButton*& minusculas, QRadioButton*& identico,
                     QToolButton*& pesquisa) const;

    // The situation boxes, in order, for a list that keeps them under its own names.
    template <typename... Boxes>
    void SituacoesEm(Boxes*&... boxes) const {
        int i = 0;
        ((boxes = Situacoes.at(i++)), ...);
    }

    // The company box from an opened query of codigo_empresa and nome, in its order.
    void CarregaEmpresas(Query& empresas);
    void SetEmpresa(int codigo);
    int CodigoEmpresa() const;
    // "S" or "N" for a situation box.
    QString Situacao(int index) const;

    // Whether a word is typed for a chosen field.
    bool TemCriterio() const;
    // The typed word as the chosen operator compares it: in the chosen case, trimmed, with
    // "%" where "Contendo", "Iniciado" or "Finalizado" leave it open.
    QString PalavraPesquisa() const;
    // Switches on the chosen field's block "CRITERIO-nn" of the statement with the chosen
    // operator (LIKE for the three open ones).
    void AplicaCriterio(QString& sql) const;

signals:
    // "Pesquisa" pressed (or F9, or a company chosen, where the list asks for it).
    void Pesquisar();

private:
    void loadOperators();

    std::function<QStringList(int)> operators_;
};

enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };
// The case the two radio buttons choose (neither: as typed).
CaixaPesquisa CaixaEscolhida(const QRadioButton& maiusculas, const QRadioButton& minusculas);

// A typed word as a search compares it: in the chosen case, trimmed, with "%" where
// "Contendo", "Iniciado" or "Finalizado" leave it open.
QString ValorPesquisa(const QString& palavra, CaixaPesquisa caixa, const QString& operador);

// Replaces the first "==" between the block's markers /*BLOCO(I)*/ and /*BLOCO(F)*/.
void TrocaOperadorBloco(QString& sql, const QString& bloco, const QString& operador);

} // namespace praxo
