#pragma once
// The engine's exception family. The classes carry no message: a handler tells them apart by
// type and can catch any of them as kestrin::Exception or std::exception.

#include <exception>

namespace kestrin {

class Exception : public virtual std::exception
{};

class IOException : public virtual Exception
{};

class FileException : public virtual Exception
{};

// A file that cannot be opened for reading, or a classifier weight array that is malformed.
class FileReadException : public virtual IOException, public virtual FileException
{};

class StringConversionException : public virtual Exception
{};

} // namespace kestrin
