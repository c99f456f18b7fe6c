#pragma once
// StepCast: casts a component makes each fixed step against the world as it is about to move
// (an arrow's sweep along its flight). Queued from FixedUpdate with Physics2D::QueueStepCast,
// they run inside the physics step, after every FixedUpdate of the step and after the world has
// been brought up to date with the nodes, in the order they were queued.
namespace kelvo {

class StepCast {
public:
    /// Casts against the world, and may move its own node (the body on it follows before the
    /// world moves). Returns true when it did more than that (ran the rules of a hit, which may
    /// move, show, hide or spawn anything): the whole world is then brought up to date again.
    virtual bool CastInStep() = 0;

protected:
    ~StepCast() = default;
};

}  // namespace kelvo
