// The boletos of a homologation's test titles: the list "Boletos Gerados", the own engine's
// issue (which stamps the settings in force as the account's homologation key) and the
// boleto web service's registration, print and PDF of the titles.
#pragma once

#include <QString>
#include <QVariant>

namespace praxo {

class Dataset;
class Session;

namespace parametros {

// What the test titles of a parameter row are found by.
struct ContaHomologacao {
    int empresa = 0;    // the list's company
    QVariant especie;   // the row's collection kind
    qint64 conta = 0;   // the editor's account (the titles' own or correspondent account)
    int banco = 0;      // the account's bank
};

// The test titles of the row, ordered by number, with the grid's captions and formats.
void AbreBoletosHomolog(Session& s, Dataset& lista, const ContaHomologacao& c);
// Puts every test title of the row into a key list (emptied first).
void ListaTitulosTeste(Session& s, int chave, const ContaHomologacao& c);
// Deletes the test titles of the account's collection kind with what hangs on them; they
// sit on the account's correspondent account when it has one.
void ExcluiTitulosHomologacao(Session& s, qint64 conta, const QVariant& especie);
// Whether the title has a stored boleto file.
bool BoletoGerado(Session& s, qint64 titulo);

// The own engine's boletos of the titles of key list 10, through the issuing form with the
// homologation check on: each one stamps the account's key and adds a history row.
void EmiteBoletosProprios(Session& s, int empresa);

// The web service's test titles: registration of every test title (key list 66), then the
// print of each one recorded on the title and one PDF of all saved in the folder (key list
// 55). The folder ends with its separator.
void RegistraBoletosPlugBoleto(Session& s, const ContaHomologacao& c);
void ImprimeBoletosPlugBoletoHomologacao(Session& s, const ContaHomologacao& c, const QString& pasta);

} // namespace parametros
} // namespace praxo
