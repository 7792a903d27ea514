#ifndef TEACHINGTRANSLATOR_H
#define TEACHINGTRANSLATOR_H

#include <QHash>
#include <QTranslator>

/// Stands in for the Japanese catalogue with the teaching texts, so that the pictures and the
/// language-change tests see the widgets switch language.
class TeachingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        static const QHash<QString, QString> japanese{
            {"Erosion", QStringLiteral("侵食")},
            {"Fixed Offset", QStringLiteral("固定オフセット")},
            {"Percent Offset", QStringLiteral("割合オフセット")},
            {"Average", QStringLiteral("平均")},
            {"Minimum", QStringLiteral("最小")},
            {"None", QStringLiteral("なし")},
            {"Region", QStringLiteral("領域")},
            {"Select", QStringLiteral("選択")},
            {"Type", QStringLiteral("形状")},
            {"Method", QStringLiteral("ティーチング方式")},
            {"Merge", QStringLiteral("統合方式")},
            {"Others", QStringLiteral("その他")},
            {"Simplify the result", QStringLiteral("結果を簡略化する")},
            {"Teach", QStringLiteral("ティーチング")},
        };
        return japanese.value(QString::fromUtf8(sourceText));
    }
};

#endif
