#pragma once

#include <QWidget>

class CajaTexto;
class QCheckBox;
class QLineEdit;

// The name box TxtDatos_0 (at most 26 characters), the e-mail box TxtDatos_1 and the
// default-person box ChkPrede.
class PanelNombre : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargoNombre = 26;

    explicit PanelNombre(QWidget* padre = nullptr);

    QString nombre() const;
    QString email() const;
    bool predeterminado() const;

    void Mostrar(const QString& nombre, const QString& email, bool predeterminado);
    void Reiniciar(); // empty name, "Ninguno", unticked

    QLineEdit* TxtDatos(int indice) const;
    QCheckBox* ChkPrede() const { return chkPrede_; }

  private:
    CajaTexto* txtNombre_;
    CajaTexto* txtEmail_;
    QCheckBox* chkPrede_;
};
