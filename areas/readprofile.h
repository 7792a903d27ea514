#ifndef READPROFILE_H
#define READPROFILE_H

#include <QByteArray>
#include <QString>
#include <QVector>

/// The range profile that came with a region the sensor sent as a profile (a polygon of more
/// vertices than its region string holds), in millimetres: per step its far distance, or its
/// near and far distances when `twoValues`. No outline made of integer points gives every step
/// back exactly, so the region keeps it to write it back as read.
struct ReadProfile
{
    bool twoValues = false;
    QVector<int> distances;

    bool isEmpty() const { return distances.isEmpty(); }
    /// The steps the profile covers.
    int steps() const { return twoValues ? distances.size() / 2 : distances.size(); }
    bool operator==(const ReadProfile& other) const
    {
        return twoValues == other.twoValues && distances == other.distances;
    }
};

/// The profile text of a region packet (the flag, then four hexadecimal digits per value) in
/// millimetres, each value times `resolution`; false, and an empty profile, for a text that is
/// not one.
bool readProfileFromPacket(const QByteArray& text, int resolution, ReadProfile* profile);

/// The profile as the region text keeps it: "X" or "Y", then every distance, joined by ",".
QString readProfileText(const ReadProfile& profile);
/// The inverse of readProfileText; false, and an empty profile, for a text that is not one.
bool readProfileFromText(const QString& text, ReadProfile* profile);

#endif
