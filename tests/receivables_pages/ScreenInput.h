// A clerk's hands on the receivable screens in tests: a search answered by choosing a row,
// F3 in a field, a value typed over a field and left with Tab, and the boleto web service
// stood in for on a loopback port while a test lives.
#pragma once

#include "forms/base/TF_PesquisaGlobal2.h"
#include "host/standin/PlugBoletoStandIn.h"

#include "database/Query.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace praxo::test {

// What a search dialog showed when it was answered.
struct BuscaVista {
    QStringList listados;  // the column asked for, row by row
    QString campoPadrao;   // the search column and operator preselected
    QString operadorPadrao;
    bool aberta = false;
};

// A search's answer: the row whose `coluna` holds `valor` is chosen (a null `valor`
// cancels); `vista`, when given, gets the column `listada` of every row offered.
inline std::function<void(QDialog&)> RespondeBusca(const QString& coluna, const QVariant& valor, BuscaVista* vista = nullptr,
                                                   const QString& listada = QStringLiteral("Código")) {
    return [=](QDialog& d) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(d);
        Query& q = pesquisa.DialogQuery();
        if (vista) {
            vista->aberta = true;
            vista->campoPadrao = pesquisa.ComboBox1->currentText();
            vista->operadorPadrao = pesquisa.ComboBox2->currentText();
            for (q.First(); q.FindField(listada) && !q.Eof(); q.Next())
                vista->listados << q.FieldByName(listada).AsString();
        }
        if (valor.isNull() || !q.Locate(coluna, valor)) {
            QTest::mouseClick(pesquisa.B_Cancela, Qt::LeftButton);
            return;
        }
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
    };
}

inline void TeclaF3(QLineEdit* edit) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F3);
}

// Types `texto` over the field's text (an empty one clears it) and leaves it with Tab, the
// window made active again first, as a clerk's click would after a search.
inline void DigitaESai(QLineEdit* edit, const QString& texto) {
    ASSERT_NE(edit, nullptr);
    edit->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// The boleto web service's stand-in, with the client's settings pointing at it (no waits).
class ServicoPlugBoletoLocal {
public:
    ServicoPlugBoletoLocal() : servico("12345678000195", "0123456789abcdef0123456789abcdef") {
        servico.Inicia();
        for (const auto& [chave, valor] : ajustes())
            OverrideSetting(QLatin1String(chave), valor);
    }
    ~ServicoPlugBoletoLocal() {
        for (const auto& [chave, valor] : ajustes())
            OverrideSetting(QLatin1String(chave), QString());
    }
    standin::PlugBoletoStandIn servico;

private:
    std::vector<std::pair<const char*, QString>> ajustes() {
        return {{"WS_URL", QString::fromStdString(servico.Endereco())},
                {"WS_CNPJ_SH", QStringLiteral("12345678000195")},
                {"WS_TOKEN_SH", QStringLiteral("0123456789abcdef0123456789abcdef")},
                {"WS_ESPERA_IMPRESSAO", QStringLiteral("0")},
                {"WS_ESPERA_PDF", QStringLiteral("0")}};
    }
};

} // namespace praxo::test
