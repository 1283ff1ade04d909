#pragma once
// The base of framework records that live outside the object system: no run-time class, no
// serialisation, only a virtual destructor so that they can be owned through a base pointer.

namespace vq {

class CNoTrackObject
{
public:
    CNoTrackObject() = default;
    CNoTrackObject(const CNoTrackObject&) = default;
    CNoTrackObject& operator=(const CNoTrackObject&) = default;
    virtual ~CNoTrackObject() = default;
};

} // namespace vq
