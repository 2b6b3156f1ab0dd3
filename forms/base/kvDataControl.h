// The record controller: ties a list's buttons (insert, edit, delete) and a detail form's
// buttons (save, save-and-new) to one cached dataset and one modal detail form, created on
// first use and kept. A deletion runs in a transaction on the dataset's session; saving
// writes the row at once.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace praxo {

class TCachedQuery;
class TF_Global_Form5;

class TkvDataControl : public QObject {
    Q_OBJECT
public:
    explicit TkvDataControl(QWidget* owner);
    ~TkvDataControl() override;

    TCachedQuery* MainTable = nullptr;
    // Makes the detail form (owned by the controller's owner widget) on first use.
    std::function<TF_Global_Form5*(QWidget* owner)> FormDetail;
    QPointer<QWidget> FirstTabField;
    QPointer<TF_Global_Form5> vFormDetail;  // freed with the controller
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;  // not read by the controller

    // Binding a button takes over its click; `saved` is the click it had before, run
    // before or after the controller's own as each button's order says.
    void SetButtonInsert(QAbstractButton* button, std::function<void()> saved = {});
    void SetButtonEdit(QAbstractButton* button, std::function<void()> saved = {});
    void SetButtonDelete(QAbstractButton* button, std::function<void()> saved = {});
    void SetButtonPost(QAbstractButton* button, std::function<void()> saved = {});
    void SetButtonPostInsert(QAbstractButton* button, std::function<void()> saved = {});
    // The detail form's save and save-and-new buttons, bound when it is created.
    std::function<void(TkvDataControl&, TF_Global_Form5&)> OnFormDetailCreated;
    // Run when a visit of the detail form has ended (also after an error), so that the
    // list can show what the visit changed.
    std::function<void()> OnFormDetailClosed;

    void Insert(bool ShowFormDetail);
    void Edit();
    void Delete();
    void Post();
    void CreateFormDetail();
    void OpenDataSet();
    void FirstFucus();

private:
    void bind(QAbstractButton* button, std::function<void()> handler);
    bool editing() const;
    bool closeQuery();
    QWidget* owner_;
};

} // namespace praxo
