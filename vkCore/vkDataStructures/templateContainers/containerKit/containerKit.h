#pragma once

// The generic container kit: the holders metadata trees (query-language nodes among them)
// keep their children in: one optional child per slot
// (SingleHolder, CSinglesContainer1..8), ordered owning lists (ListHolderEx, CListContainer),
// a weak name index (MapHolder) and read-only sequences (IIterable).

#include "vkCore/vkDataStructures/metadata/metadataObjects.h"
#include "vkCore/vkExceptions/exception.h"

#include <map>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Velkor
{
    namespace Containers
    {
        struct NullParameter
        {
        };
        struct stFirst
        {
        };
        struct stSecond
        {
        };

        // Marks a slot type with a tag so that two slots of one node type are distinct types.
        template <class T, class TTag>
        struct NammedObject
        {
            typedef T type;
        };

        template <class T>
        struct SlotType
        {
            typedef T type;
        };
        template <class T, class TTag>
        struct SlotType<NammedObject<T, TTag>>
        {
            typedef T type;
        };

        template <class T>
        XString TypeNameOf()
        {
            return XString(typeid(T).name());
        }

        // A copy made by the type's copy constructor.
        struct NewAllocator
        {
            template <class T>
            static T* Copy(const T& source)
            {
                return new T(source);
            }
        };

        // A copy made by the node's own Clone, which must be of the holder's type.
        struct DuplicateAllocator
        {
            template <class T>
            static T* Copy(const T& source)
            {
                std::unique_ptr<ITreeObject> copy(source.Clone());
                T* typed = dynamic_cast<T*>(copy.get());
                if (!typed)
                    VK_THROW_EXCEPTION_MSG("Error creating object [%ts] using obj.Duplicate()", TypeNameOf<T>());
                copy.release();
                return typed;
            }
        };

        // The node lives inside the holder and is always present.
        struct StaticAllocator
        {
        };

        // A plain pointer that is not owned.
        struct WeakAllocator
        {
        };

        template <class T, class TAllocator, class TTag = NullParameter>
        class SingleHolder
        {
        public:
            SingleHolder() {}
            SingleHolder(const SingleHolder& other) : m_object(other.m_object ? TAllocator::Copy(*other.m_object) : nullptr) {}
            SingleHolder& operator=(const SingleHolder& other)
            {
                if (this != &other)
                    m_object.reset(other.m_object ? TAllocator::Copy(*other.m_object) : nullptr);
                return *this;
            }

            bool IsEmpty() const { return !m_object; }
            T& Get()
            {
                if (!m_object)
                    VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from empty SingleHolder", TypeNameOf<T>());
                return *m_object;
            }
            const T& Get() const { return const_cast<SingleHolder*>(this)->Get(); }
            T& Create()
            {
                m_object.reset(new T());
                return *m_object;
            }
            // The copy is made first: a failed copy leaves the slot as it was.
            T& Set(const T& object)
            {
                T* copy = TAllocator::Copy(object);
                m_object.reset(copy);
                return *copy;
            }
            T& GetOrCreate() { return m_object ? *m_object : Create(); }

        private:
            std::unique_ptr<T> m_object;
        };

        template <class T, class TTag>
        class SingleHolder<T, StaticAllocator, TTag>
        {
        public:
            bool IsEmpty() const { return false; }
            T& Get() { return m_object; }
            const T& Get() const { return m_object; }
            T& Create()
            {
                m_object = T();
                return m_object;
            }
            T& Set(const T& object)
            {
                m_object = object;
                return m_object;
            }
            T& GetOrCreate() { return m_object; }

        private:
            T m_object;
        };

        // N numbered slots over one allocator; CSinglesContainer1..8 name it by count.
        template <class TAllocator, class... TSlots>
        class CSinglesContainerN : public ITreeContainer
        {
        public:
            typedef std::tuple<SingleHolder<typename SlotType<TSlots>::type, TAllocator>...> holders_type;
            static constexpr size_t SlotCount = sizeof...(TSlots);

            size_t GetChildObjectsCount() const override { return SlotCount; }
            const ITreeObject* GetChildObject(size_t index) const override
            {
                const ITreeObject* result = nullptr;
                Visit(index, [&result](const auto& holder) { result = &holder.Get(); });
                return result;
            }
            bool HasChildObject(size_t index) const override
            {
                bool result = false;
                Visit(index, [&result](const auto& holder) { result = !holder.IsEmpty(); });
                return result;
            }
            bool IsChildObjectOptional(size_t) const override { return true; }

            template <size_t I>
            auto& Slot()
            {
                return std::get<I>(m_holders);
            }
            template <size_t I>
            const auto& Slot() const
            {
                return std::get<I>(m_holders);
            }

        private:
            template <class F, size_t... I>
            void VisitImpl(size_t index, F&& f, std::index_sequence<I...>) const
            {
                ((index == I ? (void)f(std::get<I>(m_holders)) : (void)0), ...);
            }
            template <class F>
            void Visit(size_t index, F&& f) const
            {
                VisitImpl(index, std::forward<F>(f), std::index_sequence_for<TSlots...>());
            }

            holders_type m_holders;
        };

        template <class T1, class A>
        using CSinglesContainer1 = CSinglesContainerN<A, T1>;
        template <class T1, class T2, class A>
        using CSinglesContainer2 = CSinglesContainerN<A, T1, T2>;
        template <class T1, class T2, class T3, class A>
        using CSinglesContainer3 = CSinglesContainerN<A, T1, T2, T3>;
        template <class T1, class T2, class T3, class T4, class A>
        using CSinglesContainer4 = CSinglesContainerN<A, T1, T2, T3, T4>;
        template <class T1, class T2, class T3, class T4, class T5, class A>
        using CSinglesContainer5 = CSinglesContainerN<A, T1, T2, T3, T4, T5>;
        template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class A>
        using CSinglesContainer7 = CSinglesContainerN<A, T1, T2, T3, T4, T5, T6, T7>;
        template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8, class A>
        using CSinglesContainer8 = CSinglesContainerN<A, T1, T2, T3, T4, T5, T6, T7, T8>;

        // A read-only sequence; its iterator is released by its owner (unique_ptr).
        template <class T>
        class IIterator
        {
        public:
            virtual ~IIterator() {}
            virtual bool IsEnd() const = 0;
            virtual const T& GetCurrent() const = 0;
            virtual void Next() = 0;
        };

        template <class T>
        class IIterable
        {
        public:
            virtual ~IIterable() {}
            virtual std::unique_ptr<IIterator<T>> CreateIterator() const = 0;
        };

        template <class T>
        class CVectorIterator : public IIterator<T>
        {
        public:
            explicit CVectorIterator(const std::vector<T>& items) : m_items(items), m_position(0) {}
            bool IsEnd() const override { return m_position >= m_items.size(); }
            const T& GetCurrent() const override { return m_items.at(m_position); }
            void Next() override { ++m_position; }

        private:
            const std::vector<T>& m_items;
            size_t m_position;
        };

        // A sequence over a vector of values.
        template <class T>
        class CVectorIterable : public IIterable<T>
        {
        public:
            CVectorIterable() {}
            CVectorIterable(std::initializer_list<T> items) : m_items(items) {}
            explicit CVectorIterable(std::vector<T> items) : m_items(std::move(items)) {}
            void Add(const T& item) { m_items.push_back(item); }
            std::unique_ptr<IIterator<T>> CreateIterator() const override
            {
                return std::unique_ptr<IIterator<T>>(new CVectorIterator<T>(m_items));
            }

        private:
            std::vector<T> m_items;
        };

        // An ordered list that owns copies of the nodes added to it.
        template <class T, class TAllocator>
        class ListHolderEx
        {
        public:
            ListHolderEx() {}
            ListHolderEx(const ListHolderEx& other) { CopyFrom(other); }
            ListHolderEx& operator=(const ListHolderEx& other)
            {
                if (this != &other)
                {
                    m_items.clear();
                    CopyFrom(other);
                }
                return *this;
            }

            T& Add(const T& object)
            {
                std::unique_ptr<T> copy(TAllocator::Copy(object));
                m_items.push_back(std::move(copy));
                return *m_items.back();
            }
            size_t GetCount() const { return m_items.size(); }
            T& GetByPosition(size_t position)
            {
                if (position >= m_items.size())
                    VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from position %d because ListHodler have only %d items.",
                                           TypeNameOf<T>(), position, m_items.size());
                return *m_items[position];
            }
            const T& GetByPosition(size_t position) const { return const_cast<ListHolderEx*>(this)->GetByPosition(position); }

        protected:
            std::vector<std::unique_ptr<T>> m_items;

        private:
            void CopyFrom(const ListHolderEx& other)
            {
                m_items.reserve(other.m_items.size());
                for (const auto& item : other.m_items)
                    m_items.emplace_back(TAllocator::Copy(*item));
            }
        };

        // A list node: its items are its children, and atoms among them are written as elements.
        template <class T, class TAllocator>
        class CListContainer : public ListHolderEx<T, TAllocator>, public ITreeContainer
        {
        public:
            size_t GetChildObjectsCount() const override { return this->m_items.size(); }
            const ITreeObject* GetChildObject(size_t index) const override
            {
                if (index >= this->m_items.size())
                    VK_THROW_EXCEPTION_MSG("Object of type %ts has only one children.  Required was [%d]",
                                           XString(typeid(*this).name()), index);
                return this->m_items[index].get();
            }
            bool HasChildObject(size_t index) const override { return index < this->m_items.size(); }
            bool IsChildObjectOptional(size_t) const override { return true; }
            bool StoreChildrenAsElements() const override { return true; }
            bool IsListContainer() const { return true; }
        };

        template <class T, class TAllocator = WeakAllocator>
        class MapHolder;

        // An ordered index from name to node that owns nothing.
        template <class T>
        class MapHolder<T, WeakAllocator>
        {
        public:
            void Set(const XString& key, T* object) { m_items[key] = object; }
            bool HasKey(const XString& key) const { return m_items.find(key) != m_items.end(); }
            T& GetByKey(const XString& key) const
            {
                auto found = m_items.find(key);
                if (found == m_items.end())
                    VK_THROW_EXCEPTION_MSG("Error getting object [%ts] from MapHolder", TypeNameOf<T>());
                return *found->second;
            }
            void Clear() { m_items.clear(); }

        private:
            std::map<XString, T*> m_items;
        };
    }
}
