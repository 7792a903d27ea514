#include "logs/cfbcontainer.h"

#include <QStringList>
#include <algorithm>

namespace {

const QChar kSeparator = QLatin1Char('\\');

// Restores the current directory when a make or find returns, whichever way it does.
class DirectoryRestorer
{
public:
    explicit DirectoryRestorer(DirNode*& current)
        : m_current(current)
        , m_saved(current)
    {}
    ~DirectoryRestorer() { m_current = m_saved; }

    DirectoryRestorer(const DirectoryRestorer&) = delete;
    DirectoryRestorer& operator=(const DirectoryRestorer&) = delete;

private:
    DirNode*& m_current;
    DirNode* m_saved;
};

struct SplitPath
{
    bool fromRoot = false;
    bool hasParent = false;
    QString parent;
    QString name;
};

SplitPath splitPath(const QString& path)
{
    SplitPath split;
    const int last = path.lastIndexOf(kSeparator);
    if (last < 0) {
        split.name = path;
    } else if (last == 0) {
        split.fromRoot = true;
        split.name = path.mid(1);
    } else {
        split.hasParent = true;
        split.parent = path.left(last);
        split.name = path.mid(last + 1);
    }
    return split;
}

bool isStorage(const DirNode* node)
{
    return node->entry->type == DirEntry::StorageType || node->entry->type == DirEntry::RootType;
}

}  // namespace

CfbContainer::CfbContainer() = default;

CfbContainer::~CfbContainer()
{
    close();
}

bool CfbContainer::create(const QString& fileName)
{
    close();
    if (!m_file.create(fileName)) {
        close();
        return false;
    }
    m_header.setDefaults();
    writeHeader();

    m_fat.assign(kEntriesPerSector, kFree);
    m_fat[0] = kFatSector;
    m_fat[1] = kEndOfChain;
    m_fatSearchStart = 2;
    saveTables();

    auto rootEntry = std::make_unique<DirEntry>(QStringLiteral("Root Entry"), DirEntry::RootType);
    m_rootNode = std::make_unique<DirNode>(nullptr, rootEntry.get(), 0);
    m_entries.push_back(std::move(rootEntry));
    saveDirectory();
    m_currentDirectory = m_rootNode.get();

    if (m_file.hasError()) {
        close();
        return false;
    }
    return true;
}

void CfbContainer::close()
{
    m_fat.clear();
    m_miniFat.clear();
    m_extraFatSectors.clear();
    m_difatSectors.clear();
    m_currentDirectory = nullptr;
    m_rootNode.reset();
    m_entries.clear();
    m_fatSearchStart = 0;
    m_file.close();
}

int CfbContainer::makeStorage(const QString& path)
{
    return makeEntry(path, DirEntry::StorageType);
}

int CfbContainer::makeStream(const QString& path)
{
    return makeEntry(path, DirEntry::StreamType);
}

int CfbContainer::changeDirectory(const QString& path)
{
    if (!isOpen()) {
        return NoStorage;
    }
    DirNode* target = walk(m_currentDirectory, path);
    if (!target) {
        return NoStorage;
    }
    m_currentDirectory = target;
    return Success;
}

const DirEntry* CfbContainer::findEntry(const QString& path)
{
    const DirNode* node = isOpen() ? findNode(path) : nullptr;
    return node ? node->entry : nullptr;
}

DirNode* CfbContainer::walk(DirNode* from, const QString& path) const
{
    DirNode* node = from;
    QString rest = path;
    if (rest.startsWith(kSeparator)) {
        node = m_rootNode.get();
        rest.remove(0, 1);
    }
    const QStringList components = rest.split(kSeparator, Qt::SkipEmptyParts);
    for (const QString& component : components) {
        if (component == QLatin1String(".")) {
            continue;
        }
        if (component == QLatin1String("..")) {
            if (node->parent) {
                node = node->parent;
            }
            continue;
        }
        // Only storages are directories: a stream never gets children.
        DirNode* child = node->findChild(component);
        if (!child || !isStorage(child)) {
            return nullptr;
        }
        node = child;
    }
    return node;
}

DirNode* CfbContainer::findNode(const QString& path)
{
    DirectoryRestorer restorer(m_currentDirectory);
    const SplitPath split = splitPath(path);
    DirNode* parent = split.fromRoot ? m_rootNode.get() : m_currentDirectory;
    if (split.hasParent) {
        parent = walk(parent, split.parent);
    }
    if (!parent || split.name.isEmpty()) {
        return nullptr;
    }
    return parent->findChild(split.name);
}

int CfbContainer::makeEntry(const QString& path, DirEntry::Type type)
{
    if (!isOpen()) {
        return FileError;
    }
    DirectoryRestorer restorer(m_currentDirectory);
    const SplitPath split = splitPath(path);
    if (path.startsWith(kSeparator)) {
        m_currentDirectory = m_rootNode.get();
    }
    if (split.name.isEmpty()) {
        return NoName;
    }
    if (split.hasParent && changeDirectory(split.parent) != Success) {
        const int made = makeEntry(split.parent, DirEntry::StorageType);
        if (made != Success) {
            return made;
        }
        if (changeDirectory(split.parent) != Success) {
            return NoStorage;
        }
    }
    if (split.name.size() > DirEntry::kMaxNameLength) {
        return NameTooLong;
    }
    if (m_currentDirectory->findChild(split.name)) {
        return NameExists;
    }

    auto entry = std::make_unique<DirEntry>(split.name, type);
    int index = 1;
    while (index < static_cast<int>(m_entries.size()) &&
           DirEntry::nameLess(m_entries[index]->name, split.name)) {
        ++index;
    }
    m_rootNode->shiftIndexes(index);
    DirEntry* added = entry.get();
    m_entries.insert(m_entries.begin() + index, std::move(entry));
    m_currentDirectory->addChild(added, index);
    m_currentDirectory->relinkChildren();
    return commit();
}

int CfbContainer::writeStream(const QString& path, const char* data, quint32 size)
{
    if (!isOpen()) {
        return FileError;
    }
    DirNode* node = findNode(path);
    if (!node || node->entry->type != DirEntry::StreamType) {
        return NoEntry;
    }
    DirEntry* entry = node->entry;
    const bool wasMini = entry->size < kMiniStreamCutoff;
    const bool toMini = size < kMiniStreamCutoff;

    if (toMini) {
        // Refuse before anything changes when the small streams would outgrow the one mini
        // allocation sector.
        const int kept =
            wasMini ? static_cast<int>(collectChain(m_miniFat, entry->startSector).size()) : 0;
        const int needed = static_cast<int>((size + kMiniSectorSize - 1) / kMiniSectorSize);
        if (miniSectorsInUse() - kept + needed > kEntriesPerSector) {
            return MiniStreamFull;
        }
    }

    if (wasMini && !toMini) {
        std::vector<qint32> chain = collectChain(m_miniFat, entry->startSector);
        entry->startSector = kEndOfChain;
        entry->size = 0;
        std::sort(chain.begin(), chain.end());
        releaseMiniSectors(chain);
    } else if (!wasMini && toMini) {
        std::vector<qint32> chain = collectChain(m_fat, entry->startSector);
        entry->startSector = kEndOfChain;
        entry->size = 0;
        std::sort(chain.begin(), chain.end());
        releaseSectors(chain);
    }

    if (toMini) {
        writeMiniChain(data, size, entry->startSector);
    } else {
        writeRegularChain(data, size, entry->startSector);
    }
    entry->size = size;
    return commit();
}

int CfbContainer::commit()
{
    // The directory goes first: a growing directory takes a new sector, which the tables and
    // the header written after it must already describe.
    saveDirectory();
    saveTables();
    writeHeader();
    return m_file.hasError() ? FileError : Success;
}
