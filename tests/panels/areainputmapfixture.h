#ifndef AREAINPUTMAPFIXTURE_H
#define AREAINPUTMAPFIXTURE_H

#include <QVector>

namespace AreaInputMapFixture {

/// The default map of `count` inputs: input n selects area n.
inline QVector<int> defaultMap(int count)
{
    QVector<int> map(count);
    for (int i = 0; i < count; ++i) {
        map[i] = i;
    }
    return map;
}

}  // namespace AreaInputMapFixture

#endif
