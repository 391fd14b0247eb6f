/*
 * Reads a list file of photo paths into a vector in file order. Lines that do not start with '/'
 * are prefixed with the list file's folder from PhotoListFolder.
 */
#include "output/photo_list.h"

#include <cerrno>
#include <cstring>
#include <fstream>

std::string PhotoListFolder(const std::string& list_file) {
    const std::size_t slash = list_file.find_last_of('/');
    // For "lists/run.txt" this gives "lists/", so a line "a.jpg" becomes "lists/a.jpg". A name
    // with no slash gives "./".
    return slash == std::string::npos ? "./" : list_file.substr(0, slash + 1);
}

bool ReadPhotoList(const std::string& list_file, std::vector<std::string>& photos,
                   std::string& reason) {
    photos.clear();
    std::ifstream in(list_file, std::ios::binary);
    if (!in) {
        reason = "cannot read the photo list " + list_file + ": " + std::strerror(errno);
        return false;
    }
    const std::string folder = PhotoListFolder(list_file);
    std::size_t number = 0;
    // number counts every line read, empty ones included, so a reported line number matches the
    // file's own numbering.
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.find('\0') != std::string::npos) {
            reason = list_file + " line " + std::to_string(number) + " holds a NUL byte";
            return false;
        }
        photos.push_back(line.front() == '/' ? std::move(line) : folder + line);
    }
    // This checks bad() and not fail(), because getline sets failbit at the normal end of the
    // file, which is no error.
    if (in.bad()) {
        reason = "cannot read the photo list " + list_file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
