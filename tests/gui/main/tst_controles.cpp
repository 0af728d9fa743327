#include "main/Controles.h"

#include <QtTest>

// The clickable captions of the main window (the agenda's names and days) take the keyboard
// focus to be pressed, and must still be drawn as every other caption beside them.
class TstControles : public QObject {
    Q_OBJECT

    static bool TieneDocumento(const QLabel& l) {
        for (const QObject* hijo : l.children())
            if (qstrcmp(hijo->metaObject()->className(), "QWidgetTextControl") == 0) return true;
        return false;
    }

  private slots:
    // A name with capital accents, in the agenda's own cell: the same pixels as a plain label's
    // (before, the focusable one sat a pixel higher and cut the accents), at rest and focused,
    // and without a text document of its own.
    void leyendaPulsableComoEtiqueta_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("acento en mayúscula") << QString::fromUtf8("Zoe Álvarez");
        QTest::newRow("eñe y tilde") << QString::fromUtf8("Íñigo Ramos Núñez");
        QTest::newRow("vacía") << QString();
    }
    void leyendaPulsableComoEtiqueta() {
        QFETCH(QString, texto);
        QWidget ventana;
        ventana.resize(600, 80);
        QLabel normal(&ventana);
        EtiquetaClic pulsable(&ventana);
        for (QLabel* l : {static_cast<QLabel*>(&normal), static_cast<QLabel*>(&pulsable)}) {
            l->setGeometry(0, 0, 260, 34);
            l->setIndent(6);
            l->setTextFormat(Qt::PlainText);
            l->setStyleSheet(QStringLiteral("font-size:16px;color:#FFFFFF;background:#101D45;"));
        }
        pulsable.move(300, 0);
        pulsable.setFocusPolicy(Qt::TabFocus);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));

        normal.setText(texto);
        pulsable.setText(texto);
        QCOMPARE(pulsable.text(), texto);
        QCOMPARE(pulsable.grab().toImage(), normal.grab().toImage());
        QVERIFY(!TieneDocumento(pulsable));

        ventana.activateWindow();
        pulsable.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(pulsable.hasFocus());
        QCOMPARE(pulsable.focusPolicy(), Qt::TabFocus);
        QCOMPARE(pulsable.grab().toImage(), normal.grab().toImage());
        QVERIFY(!TieneDocumento(pulsable));
    }

    // A caption in rich text keeps Qt's document: its links need it.
    void leyendaConEnlaceConservaSuDocumento() {
        QWidget ventana;
        EtiquetaClic enlace(&ventana);
        enlace.setTextFormat(Qt::RichText);
        enlace.setFocusPolicy(Qt::TabFocus);
        enlace.setText(QStringLiteral("<a href=\"https://example.org\">web</a>"));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QVERIFY(TieneDocumento(enlace));
    }
};

QTEST_MAIN(TstControles)
#include "tst_controles.moc"
