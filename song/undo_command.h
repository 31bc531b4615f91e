#pragma once

// One step of a history. Pushing a command does its work: the stack calls
// redo() at once, and again for every redo after an undo.
class UndoCommand {
public:
    virtual ~UndoCommand() = default;

    virtual void redo() = 0;
    virtual void undo() = 0;
    // Commands of the same id above -1 are offered to merge, the older one
    // taking the newer one's change when it returns true.
    virtual int id() const { return -1; }
    virtual bool merge_with(const UndoCommand& /*newer*/) { return false; }

    // A command whose change came to nothing (typed and rubbed out again)
    // leaves the history.
    bool is_obsolete() const { return obsolete_; }

protected:
    void set_obsolete(bool obsolete) { obsolete_ = obsolete; }

private:
    bool obsolete_ = false;
};
