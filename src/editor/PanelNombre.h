#pragma once

#include <QWidget>

class CajaTexto;
class QCheckBox;
class QLineEdit;
class QValidator;

// The name box TxtDatos_0 (typing stops at 26 characters; a longer stored name is kept whole),
// the e-mail box TxtDatos_1 and the default-person box ChkPrede.
class PanelNombre : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargoNombre = 26;

    explicit PanelNombre(QWidget* padre = nullptr);

    QString nombre() const;
    QString email() const;
    bool predeterminado() const;

    void Mostrar(const QString& nombre, const QString& email, bool predeterminado);
    // A stored name, shown whole whatever its length. Text set on the box otherwise is held to
    // the typing limit.
    void MostrarNombre(const QString& nombre);
    void Reiniciar(); // empty name, "Ninguno", unticked

    QLineEdit* TxtDatos(int indice) const;
    QCheckBox* ChkPrede() const { return chkPrede_; }

  private:
    CajaTexto* txtNombre_;
    QValidator* limite_;
    CajaTexto* txtEmail_;
    QCheckBox* chkPrede_;
};
