#include <QSignalSpy>
#include <gtest/gtest.h>

#include "song/undo_stack.h"

namespace {

// Adds to a number; merges with the step before when both say so.
class AddCommand : public UndoCommand {
public:
    AddCommand(int& value, int amount, bool merges = false)
        : value_(value), amount_(amount), merges_(merges) {}
    void redo() override { value_ += amount_; }
    void undo() override { value_ -= amount_; }
    int id() const override { return merges_ ? 7 : -1; }
    bool merge_with(const UndoCommand& newer) override {
        amount_ += static_cast<const AddCommand&>(newer).amount_;
        set_obsolete(amount_ == 0);
        return true;
    }

private:
    int& value_;
    int amount_;
    bool merges_;
};

TEST(UndoStackTest, PushDoesTheWorkAndUndoRedoWalkTheHistory) {
    UndoStack stack;
    int value = 0;
    stack.push(std::make_unique<AddCommand>(value, 2));
    stack.push(std::make_unique<AddCommand>(value, 3));
    EXPECT_EQ(value, 5);
    stack.undo();
    stack.undo();
    stack.undo(); // nothing left
    EXPECT_EQ(value, 0);
    stack.redo();
    EXPECT_EQ(value, 2);
    // A new step drops what could have been redone.
    stack.push(std::make_unique<AddCommand>(value, 10));
    EXPECT_FALSE(stack.can_redo());
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(value, 12);
}

TEST(UndoStackTest, MergedStepsAreOneAndCancellingOnesNone) {
    UndoStack stack;
    int value = 0;
    stack.push(std::make_unique<AddCommand>(value, 1));
    stack.set_clean();
    // The clean state is never merged into: saving closes a step.
    stack.push(std::make_unique<AddCommand>(value, 2, true));
    stack.push(std::make_unique<AddCommand>(value, 3, true));
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(value, 6);
    stack.push(std::make_unique<AddCommand>(value, -5, true));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(stack.is_clean());
}

TEST(UndoStackTest, CleanStateFollowsSavingAndIsLostWithTheStepsAfterIt) {
    UndoStack stack;
    QSignalSpy clean(&stack, &UndoStack::clean_changed);
    QSignalSpy can_undo(&stack, &UndoStack::can_undo_changed);
    int value = 0;
    stack.push(std::make_unique<AddCommand>(value, 1));
    EXPECT_EQ(clean.size(), 1);
    EXPECT_EQ(can_undo.size(), 1);
    stack.set_clean();
    stack.undo();
    EXPECT_FALSE(stack.is_clean());
    stack.redo();
    EXPECT_TRUE(stack.is_clean());
    stack.undo();
    // Another step where the clean one was: no undo or redo gets back.
    stack.push(std::make_unique<AddCommand>(value, 4));
    stack.undo();
    EXPECT_FALSE(stack.is_clean());
    stack.clear();
    EXPECT_TRUE(stack.is_clean());
    stack.reset_clean();
    EXPECT_FALSE(stack.is_clean());
}

} // namespace
