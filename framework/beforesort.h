#ifndef BEFORESORT_H
#define BEFORESORT_H

#include <QVector>
#include <algorithm>
#include <utility>

// Orders a list by a "must come before" relation that is neither transitive nor total: records
// that no list relates count as equal. The result of such a relation depends on the sorting
// procedure itself, so the procedure is fixed here step by step (short runs by insertion,
// longer lists by halves of merged runs) and must not be swapped for a library sort: pages
// rely on the exact order their settings are written and read in.

namespace beforesort {

constexpr int kRunLength = 32;

template <class T, class Before>
void insertionSort(T* first, T* last, Before before)
{
    if (first == last) {
        return;
    }
    for (T* mid = first + 1; mid != last; ++mid) {
        T value = std::move(*mid);
        if (before(value, *first)) {
            std::move_backward(first, mid, mid + 1);
            *first = std::move(value);
            continue;
        }
        // Stops at the latest behind the front, which the value need not come before.
        T* hole = mid;
        for (T* previous = hole - 1; before(value, *previous); --previous) {
            *hole = std::move(*previous);
            hole = previous;
        }
        *hole = std::move(value);
    }
}

/// Merges two neighbouring runs from the front: the later run's head goes first only when it
/// must come before the earlier run's head.
template <class T, class Before>
void mergeFromFront(T* first, T* mid, T* last, Before before)
{
    QVector<T> merged;
    merged.reserve(int(last - first));
    T* a = first;
    T* b = mid;
    while (a != mid && b != last) {
        if (before(*b, *a)) {
            merged.append(*b++);
        } else {
            merged.append(*a++);
        }
    }
    while (a != mid) {
        merged.append(*a++);
    }
    while (b != last) {
        merged.append(*b++);
    }
    std::move(merged.begin(), merged.end(), first);
}

/// Merges from the back: the earlier run's last record goes to the end only when the later
/// run's last record must come before it.
template <class T, class Before>
void mergeFromBack(T* first, T* mid, T* last, Before before)
{
    const int count = int(last - first);
    QVector<T> merged(count);
    int a = int(mid - first) - 1;
    int b = int(last - mid) - 1;
    int k = count - 1;
    while (a >= 0 && b >= 0) {
        if (before(mid[b], first[a])) {
            merged[k--] = first[a--];
        } else {
            merged[k--] = mid[b--];
        }
    }
    while (a >= 0) {
        merged[k--] = first[a--];
    }
    while (b >= 0) {
        merged[k--] = mid[b--];
    }
    std::move(merged.begin(), merged.end(), first);
}

template <class T, class Before>
void sortHalf(T* first, int count, Before before)
{
    for (int start = 0; start < count; start += kRunLength) {
        insertionSort(first + start, first + qMin(start + kRunLength, count), before);
    }
    for (int run = kRunLength; run < count; run *= 2) {
        for (int start = 0; start + run < count; start += 2 * run) {
            mergeFromFront(first + start, first + start + run, first + qMin(start + 2 * run, count),
                           before);
        }
    }
}

}  // namespace beforesort

/// Sorts `list` in place so that, as far as the procedure goes, a record that must come before
/// another does; see the note above for why the procedure is fixed.
template <class T, class Before>
void sortBefore(QVector<T>& list, Before before)
{
    const int count = list.size();
    if (count < 2) {
        return;
    }
    T* first = list.data();
    if (count <= beforesort::kRunLength) {
        beforesort::insertionSort(first, first + count, before);
        return;
    }
    const int firstHalf = (count + 1) / 2;
    beforesort::sortHalf(first, firstHalf, before);
    beforesort::sortHalf(first + firstHalf, count - firstHalf, before);
    if (firstHalf == count - firstHalf) {
        beforesort::mergeFromFront(first, first + firstHalf, first + count, before);
    } else {
        beforesort::mergeFromBack(first, first + firstHalf, first + count, before);
    }
}

#endif
