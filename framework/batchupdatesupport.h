#ifndef BATCHUPDATESUPPORT_H
#define BATCHUPDATESUPPORT_H

/// Nested begin/end brackets around a group of changes, announced once when the outermost
/// bracket closes.
class BatchUpdateSupport
{
public:
    BatchUpdateSupport() = default;
    BatchUpdateSupport(const BatchUpdateSupport&) {}
    virtual ~BatchUpdateSupport() = default;
    /// Copies nothing: a batch belongs to the object that opened it.
    virtual BatchUpdateSupport& operator=(const BatchUpdateSupport&) { return *this; }

    void beginUpdate();
    void endUpdate();
    int updateDepth() const { return m_updateDepth; }

protected:
    virtual void updateStarted() = 0;
    virtual void updateFinished() = 0;

private:
    int m_updateDepth = 0;
};

#endif
