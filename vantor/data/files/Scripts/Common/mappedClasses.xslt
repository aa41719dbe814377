<?xml version="1.0" encoding="UTF-8"?>
<!-- What the importers of mapped PHP classes share over their merged "classes" pieces: one mapping
     per class (the first), the class tree with the members that mapped superclasses and traits lend to the
     entities and embeddables extending them and the nearest mapped parent entity and root of each,
     one module per PHP namespace, and the report of refused mappings (left out with a warning), of
     classes mapped twice and of the pieces' warnings. The including stylesheet writes each module (template "module"). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:import href="text.xslt"/>

  <xsl:key name="class" match="class" use="@name"/>
  <xsl:key name="declaration" match="class-declaration" use="@name"/>
  <!-- A declared property by its class and name ("Class::name"), of every declaration of the class:
       the first declaration's are those whose parent is key('declaration', Class)[1]. -->
  <xsl:key name="declared-property" match="class-declaration/property" use="concat(../@name, '::', @name)"/>
  <xsl:key name="discriminated" match="class" use="discriminator-map/@class"/>
  <xsl:key name="trait" match="trait" use="@name"/>
  <xsl:key name="constant" match="class-declaration/constant" use="concat(../@name, '::', @name)"/>

  <!-- Embedded documents of the MongoDB ODM inherit from embedded documents as documents do from
       documents; Doctrine's embeddables have no hierarchy. -->
  <xsl:variable name="embeddable-hierarchies" select="boolean(/*/mongodbodm-classes)"/>

  <!-- What the ORM's own validation refuses in a class mapping, one refusal each: a class, field,
       association (a reference) or embedded object without a name, a class name that PHP reserves.
       REASON: class, reserved, field, association or embedded; WHERE: the mapping's file and line. -->
  <xsl:variable name="refusals-tree">
    <xsl:for-each select="//class">
      <xsl:variable name="class" select="."/>
      <xsl:variable name="where">
        <xsl:call-template name="where">
          <xsl:with-param name="file" select="@file"/>
          <xsl:with-param name="line" select="@line"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:variable name="reserved">
        <xsl:call-template name="reserved-class-name">
          <xsl:with-param name="name" select="string(@name)"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="string(@short-name) = ''">
          <refusal of="{generate-id()}" class="{@name}" reason="class" where="{$where}"/>
        </xsl:when>
        <xsl:when test="$reserved = 'true'">
          <refusal of="{generate-id()}" class="{@name}" reason="reserved" where="{$where}"/>
        </xsl:when>
      </xsl:choose>
      <xsl:for-each select="field[string(@name) = ''] | association[string(@name) = ''] | embedded[string(@name) = '']">
        <refusal of="{generate-id($class)}" class="{$class/@name}" reason="{local-name()}">
          <xsl:attribute name="where">
            <xsl:call-template name="where">
              <xsl:with-param name="file" select="(@file | $class[not(current()/@file)]/@file)[1]"/>
              <xsl:with-param name="line" select="concat(@line, substring($class/@line, 1, 100 * not(@line)))"/>
            </xsl:call-template>
          </xsl:attribute>
        </refusal>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="refusals" select="exsl:node-set($refusals-tree)/refusal"/>
  <xsl:variable name="refused-ids">
    <xsl:text> </xsl:text>
    <xsl:for-each select="$refusals"><xsl:value-of select="concat(@of, ' ')"/></xsl:for-each>
  </xsl:variable>

  <!-- A class mapped twice keeps its first mapping (the script puts mapping files first); a refused
       mapping is left out, and with it the class when it is that first mapping. -->
  <xsl:variable name="unique" select="//class[generate-id() = generate-id(key('class', @name)[1])]
                                      [not(contains($refused-ids, concat(' ', generate-id(), ' ')))]"/>

  <!-- Entities and embeddables with the members of their mapped superclasses, their nearest mapped
       parent entity and the root of their hierarchy. -->
  <xsl:variable name="expanded-tree">
    <xsl:for-each select="$unique[@kind = 'entity' or @kind = 'embeddable']">
      <xsl:variable name="extends">
        <xsl:call-template name="extends">
          <xsl:with-param name="class" select="string(@name)"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:variable name="kind">
        <xsl:choose>
          <xsl:when test="$embeddable-hierarchies and @kind = 'embeddable'">embeddable</xsl:when>
          <xsl:otherwise>entity</xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:variable name="parent">
        <xsl:call-template name="parent-entity">
          <xsl:with-param name="class" select="$extends"/>
          <xsl:with-param name="kind" select="string($kind)"/>
        </xsl:call-template>
      </xsl:variable>
      <class>
        <xsl:copy-of select="@*"/>
        <xsl:call-template name="constant-values"/>
        <xsl:if test="$class-generators and not(@id-generator)">
          <xsl:variable name="inherited">
            <xsl:call-template name="inherited-generator">
              <xsl:with-param name="class" select="string($extends)"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:if test="$inherited != ''">
            <xsl:attribute name="id-generator"><xsl:value-of select="$inherited"/></xsl:attribute>
          </xsl:if>
        </xsl:if>
        <xsl:if test="$parent != ''">
          <xsl:attribute name="parent-entity"><xsl:value-of select="$parent"/></xsl:attribute>
          <xsl:attribute name="root-entity">
            <xsl:call-template name="root-entity">
              <xsl:with-param name="class" select="$parent"/>
              <xsl:with-param name="kind" select="string($kind)"/>
            </xsl:call-template>
          </xsl:attribute>
        </xsl:if>
        <xsl:variable name="overrides-tree">
          <xsl:if test="$any-overrides">
            <xsl:call-template name="chain-overrides"><xsl:with-param name="class" select="string(@name)"/></xsl:call-template>
          </xsl:if>
        </xsl:variable>
        <xsl:variable name="overrides" select="exsl:node-set($overrides-tree)/*"/>
        <xsl:choose>
          <xsl:when test="$overrides">
            <xsl:variable name="members">
              <xsl:call-template name="class-members"><xsl:with-param name="extends" select="string($extends)"/></xsl:call-template>
            </xsl:variable>
            <xsl:apply-templates select="exsl:node-set($members)/node()" mode="overridden">
              <xsl:with-param name="overrides" select="$overrides"/>
            </xsl:apply-templates>
            <xsl:call-template name="override-problems">
              <xsl:with-param name="overrides" select="$overrides"/>
              <xsl:with-param name="members" select="exsl:node-set($members)/*"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="class-members"><xsl:with-param name="extends" select="string($extends)"/></xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </class>
    </xsl:for-each>
  </xsl:variable>

  <!-- The members of the current class: its own, its traits' and its mapped superclasses'. -->
  <xsl:template name="class-members">
    <xsl:param name="extends"/>
    <xsl:apply-templates select="*[not(self::attribute-override or self::association-override)]" mode="resolved"/>
    <xsl:variable name="traits">
      <xsl:call-template name="trait-closure">
        <xsl:with-param name="queue"><xsl:for-each select="use-trait"><xsl:value-of select="concat(@name, ' ')"/></xsl:for-each></xsl:with-param>
        <xsl:with-param name="seen" select="' '"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:call-template name="lend-traits">
      <xsl:with-param name="list" select="substring($traits, 2)"/>
      <xsl:with-param name="own" select="field | association | embedded"/>
      <xsl:with-param name="doc-block" select="@doc-block-mapped = 'true'"/>
    </xsl:call-template>
    <xsl:call-template name="superclass-members">
      <xsl:with-param name="class" select="$extends"/>
      <xsl:with-param name="lent" select="string($traits)"/>
    </xsl:call-template>
  </xsl:template>

  <!-- Attribute and association overrides (Doctrine's): a class's own and those of the mapped
       superclasses above it change the members it draws, the nearest first. An attribute override
       replaces a field's mapping but its name, type and identity; an association override replaces
       an association's join columns, join table, inverse side or fetch mode, each that it gives. -->
  <xsl:variable name="any-overrides" select="boolean(//class/attribute-override | //class/association-override)"/>

  <!-- The overrides of CLASS and of the mapped superclasses above it, the nearest first, each with
       the class (of) and file that give it (its own where it has one). -->
  <xsl:template name="chain-overrides">
    <xsl:param name="class"/>
    <xsl:param name="depth" select="0"/>
    <xsl:variable name="found" select="key('class', $class)[1][not(contains($refused-ids, concat(' ', generate-id(), ' ')))]"/>
    <xsl:if test="$found and ($depth = 0 or $found/@kind = 'mapped-superclass') and $depth &lt; 50">
      <xsl:variable name="lineage">
        <xsl:if test="$depth &gt; 0 and ($found/attribute-override | $found/association-override)">
          <xsl:call-template name="lineage"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:if>
      </xsl:variable>
      <xsl:for-each select="$found/attribute-override | $found/association-override">
        <xsl:copy>
          <xsl:copy-of select="@*"/>
          <xsl:attribute name="of"><xsl:value-of select="$class"/></xsl:attribute>
          <xsl:attribute name="file"><xsl:value-of select="(@file | $found[not(current()/@file)]/@file)[1]"/></xsl:attribute>
          <xsl:if test="$depth &gt; 0">
            <xsl:attribute name="reach"><xsl:value-of select="concat(' ', $lineage)"/></xsl:attribute>
          </xsl:if>
          <xsl:copy-of select="node()"/>
        </xsl:copy>
      </xsl:for-each>
      <xsl:call-template name="chain-overrides">
        <xsl:with-param name="class">
          <xsl:call-template name="extends"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="depth" select="$depth + 1"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The mapped superclass CLASS, the traits it uses and the mapped superclasses above it with
       theirs: the names (each followed by a space) whose members its overrides may change, as
       Doctrine checks a superclass's override against its own mapping, not its subclasses'. -->
  <xsl:template name="lineage">
    <xsl:param name="class"/>
    <xsl:param name="depth" select="0"/>
    <xsl:variable name="found" select="key('class', $class)[1][not(contains($refused-ids, concat(' ', generate-id(), ' ')))]"/>
    <xsl:if test="$found/@kind = 'mapped-superclass' and $depth &lt; 50">
      <xsl:variable name="traits">
        <xsl:call-template name="trait-closure">
          <xsl:with-param name="queue"><xsl:for-each select="$found/use-trait"><xsl:value-of select="concat(@name, ' ')"/></xsl:for-each></xsl:with-param>
          <xsl:with-param name="seen" select="' '"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:value-of select="concat($class, $traits)"/>
      <xsl:call-template name="lineage">
        <xsl:with-param name="class">
          <xsl:call-template name="extends"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="depth" select="$depth + 1"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="node()" mode="overridden"><xsl:copy-of select="."/></xsl:template>

  <!-- A field's nearest attribute override that reaches it (one of the class's own, or one of a
       mapped superclass that has the field itself or from above) and gives no other type (Doctrine
       refuses that one). -->
  <xsl:template match="field" mode="overridden">
    <xsl:param name="overrides"/>
    <xsl:variable name="override" select="$overrides[self::attribute-override][@name = current()/@name]
                                          [not(@reach) or (string(current()/@declared-in) != '' and contains(@reach, concat(' ', current()/@declared-in, ' ')))]
                                          [not(field[not(@untyped = 'true')]/@type != current()/@type)][1]/field"/>
    <xsl:choose>
      <xsl:when test="not($override)"><xsl:copy-of select="."/></xsl:when>
      <xsl:otherwise>
        <field>
          <xsl:copy-of select="$override/@*[not(name() = 'name' or name() = 'line' or name() = 'file' or name() = 'type' or name() = 'untyped'
                                                or name() = 'column' or name() = 'id' or name() = 'generated')]"/>
          <xsl:copy-of select="@name | @type | @id | @generated | @line | @file | @declared-in"/>
          <xsl:attribute name="column">
            <xsl:value-of select="concat($override/@column, substring(@name, 1, 1000 * not(string($override/@column))))"/>
          </xsl:attribute>
        </field>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An association with what the overrides that reach it give, each part from the nearest that
       gives it. -->
  <xsl:template match="association" mode="overridden">
    <xsl:param name="overrides"/>
    <xsl:variable name="changes" select="$overrides[self::association-override][@name = current()/@name]
                                         [not(@reach) or (string(current()/@declared-in) != '' and contains(@reach, concat(' ', current()/@declared-in, ' ')))]"/>
    <xsl:variable name="columns" select="$changes[join-column][1]/join-column"/>
    <xsl:variable name="table" select="$changes[join-table][1]/join-table"/>
    <xsl:copy>
      <xsl:copy-of select="@*"/>
      <xsl:copy-of select="$changes[@inversed-by][1]/@inversed-by | $changes[@fetch][1]/@fetch"/>
      <xsl:copy-of select="node()[not(self::join-column and $columns) and not(self::join-table and $table)]"/>
      <xsl:copy-of select="$columns | $table"/>
    </xsl:copy>
  </xsl:template>

  <!-- An override that names no field (association) of the class's MEMBERS, or whose type is not
       its field's: an "override-problem" the including stylesheet tells (reason "member" or "type"). -->
  <xsl:template name="override-problems">
    <xsl:param name="overrides"/>
    <xsl:param name="members"/>
    <xsl:for-each select="$overrides">
      <xsl:variable name="element" select="concat(substring('field', 1, 5 * boolean(self::attribute-override)),
                                                  substring('association', 1, 11 * boolean(self::association-override)))"/>
      <xsl:variable name="member" select="$members[local-name() = $element][@name = current()/@name]
                                          [not(current()/@reach) or (string(@declared-in) != '' and contains(current()/@reach, concat(' ', @declared-in, ' ')))]"/>
      <xsl:variable name="type" select="field[not(@untyped = 'true')]/@type"/>
      <xsl:choose>
        <xsl:when test="not($member)">
          <override-problem of="{@of}" name="{@name}" member="{$element}" file="{@file}" line="{@line}" reason="member"/>
        </xsl:when>
        <xsl:when test="$type and $type != $member[1]/@type">
          <override-problem of="{@of}" name="{@name}" member="{$element}" file="{@file}" line="{@line}" reason="type"
                            type="{$type}" declared="{$member[1]/@type}"/>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>
  <xsl:variable name="classes" select="exsl:node-set($expanded-tree)/class"/>
  <!-- The first class once: a predicate on $classes filters the whole set each time. -->
  <xsl:variable name="first-class" select="exsl:node-set($expanded-tree)/class[1]"/>
  <xsl:variable name="entities" select="$classes"/>

  <!-- The expanded classes by name, namespace and nearest mapped parent. A key answers from the
       document of the context node: use these where it is a node of $classes (or inside a
       for-each over $first-class). -->
  <xsl:key name="expanded" match="/class" use="@name"/>
  <xsl:key name="expanded-namespace" match="/class" use="@namespace"/>
  <xsl:key name="expanded-child" match="/class" use="@parent-entity"/>

  <!-- Each namespace of the classes once, in order, with its last segment. The classes sorted by
       namespace keep the first of each run: a key's group would be copied for every class of it,
       and most classes share a few namespaces. -->
  <xsl:variable name="namespaces-sorted-tree">
    <xsl:for-each select="$classes">
      <xsl:sort select="@namespace"/>
      <namespace name="{@namespace}"/>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="namespace-segments-tree">
    <xsl:for-each select="exsl:node-set($namespaces-sorted-tree)/namespace[not(@name = preceding-sibling::namespace[1]/@name)]">
      <namespace name="{@name}">
        <xsl:attribute name="segment">
          <xsl:call-template name="last-segment">
            <xsl:with-param name="text" select="string(@name)"/>
          </xsl:call-template>
        </xsl:attribute>
      </namespace>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="namespace-segments" select="exsl:node-set($namespace-segments-tree)/namespace"/>

  <!-- A copy of a class's member with each class name that a NAME-written attribute doubts (see
       phpAnnotations.xslt) taken as written when no class of the resolved name is known but one of
       the written name is, as Doctrine's doc-block parser asks PHP. -->
  <xsl:template match="*" mode="resolved">
    <xsl:copy>
      <xsl:for-each select="@*">
        <xsl:variable name="written" select="../@*[name() = concat(name(current()), '-written')]"/>
        <xsl:choose>
          <xsl:when test="substring(name(), string-length(name()) - 7) = '-written'"/>
          <xsl:when test="substring(name(), string-length(name()) - 8) = '-constant'"/>
          <xsl:when test="$written and not(key('class', string(.)) or key('declaration', string(.)))
                          and (key('class', string($written)) or key('declaration', string($written)))">
            <xsl:attribute name="{name()}"><xsl:value-of select="$written"/></xsl:attribute>
          </xsl:when>
          <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
      <!-- A to-one association or an embedded object that names no class: its property's declared
           class type, as Doctrine's class metadata reads it for typed properties, the ODM's for a
           ReferenceOne or EmbedOne of any mapping form. -->
      <xsl:variable name="typed" select="self::association[not(@target)][@kind = 'ManyToOne' or @kind = 'OneToOne' or @kind = 'ReferenceOne']
                                         | self::embedded[not(@class)][not(@many = 'true')]"/>
      <xsl:if test="$typed">
        <xsl:variable name="type" select="key('declared-property', concat(../@name, '::', @name))[generate-id(..) = generate-id(key('declaration', string(current()/../@name))[1])]/@type"/>
        <xsl:variable name="holder">
          <xsl:if test="not($type)">
            <xsl:call-template name="property-holder">
              <xsl:with-param name="class" select="string(../@name)"/>
              <xsl:with-param name="property" select="string(@name)"/>
            </xsl:call-template>
          </xsl:if>
        </xsl:variable>
        <xsl:variable name="inherited-type" select="key('declared-property', concat($holder, '::', @name))[generate-id(..) = generate-id(key('declaration', string($holder))[1])]/@type"/>
        <xsl:if test="$type | $inherited-type">
          <xsl:attribute name="{substring('target', 1, 6 * boolean(self::association))}{substring('class', 1, 5 * boolean(self::embedded))}">
            <xsl:value-of select="($type | $inherited-type)[1]"/>
          </xsl:attribute>
        </xsl:if>
      </xsl:if>
      <xsl:call-template name="constant-values"/>
      <xsl:call-template name="typed-field"/>
      <xsl:apply-templates select="node()" mode="resolved"/>
    </xsl:copy>
  </xsl:template>

  <!-- Each attribute NAME of the current element whose NAME-constant names a constant a class of the
       project (or a parent class) declares with a literal value: that value, as PHP reads it. -->
  <xsl:variable name="any-constants" select="boolean(//class-declaration/constant)"/>
  <xsl:template name="constant-values">
    <!-- An expression's (see phpAnnotations.xslt) value, where it can be read exactly. -->
    <xsl:for-each select="@has-expression/../@*[substring(name(), string-length(name()) - 10) = '-expression'][name() != 'has-expression']">
      <xsl:variable name="value">
        <xsl:call-template name="expression-value"><xsl:with-param name="terms" select="string(.)"/></xsl:call-template>
      </xsl:variable>
      <!-- A default the import marks integer is taken only as an integer a double holds exactly and
           PHP writes in full (a float constant's 1.5 * 2, 3.0, would print otherwise past 14 digits). -->
      <xsl:variable name="integer" select="substring($value, 2 + number(starts-with($value, '=-')))"/>
      <xsl:choose>
        <xsl:when test="starts-with($value, '=') and not(name() = 'default-expression' and ../@default-integer
                                                         and not($integer != '' and translate($integer, '0123456789', '') = '' and string-length($integer) &lt;= 14))">
          <xsl:attribute name="{substring(name(), 1, string-length(name()) - 11)}"><xsl:value-of select="substring($value, 2)"/></xsl:attribute>
        </xsl:when>
        <!-- Not read: the text as written stays, marked (a size starting with a digit is no number). -->
        <xsl:otherwise>
          <xsl:attribute name="{substring(name(), 1, string-length(name()) - 11)}-unread">true</xsl:attribute>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
    <xsl:for-each select="@*[$any-constants][substring(name(), string-length(name()) - 8) = '-constant']">
      <xsl:variable name="value">
        <xsl:call-template name="constant-value">
          <!-- "parent CLASS::NAME" (static PHP's parent::NAME) is looked up from CLASS's parent. -->
          <xsl:with-param name="class">
            <xsl:choose>
              <xsl:when test="starts-with(., 'parent ')">
                <xsl:value-of select="key('declaration', substring-before(substring-after(., 'parent '), '::'))[1]/@extends"/>
              </xsl:when>
              <xsl:otherwise><xsl:value-of select="substring-before(., '::')"/></xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
          <xsl:with-param name="name" select="substring-after(., '::')"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:if test="starts-with($value, '=')">
        <xsl:attribute name="{substring(name(), 1, string-length(name()) - 9)}"><xsl:value-of select="substring($value, 2)"/></xsl:attribute>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- "=" and the value of the expression TERMS (each ended by U+E000: "c" a constant's full name,
       "s" a string, "n" a number, "o" an operator), where every constant has a value (a number
       where it is summed or multiplied) and evaluating left to right is what PHP does: no operator
       binds tighter than one before it (products (*) before sums (+, -) before concatenations (.),
       as PHP 8 ranks them); empty otherwise. VALUE is the value so far, OPERATOR the one before the
       next operand, GROUP the rank of the operator before it (0 ., 1 + and -, 2 *). -->
  <xsl:template name="expression-value">
    <xsl:param name="terms"/>
    <xsl:param name="value" select="''"/>
    <xsl:param name="operator" select="''"/>
    <xsl:param name="group" select="''"/>
    <!-- Whether the whole expression concatenates, or sums or multiplies, anywhere. -->
    <xsl:param name="joins" select="contains($terms, 'o.&#xE000;')"/>
    <xsl:param name="counts" select="contains($terms, 'o+&#xE000;') or contains($terms, 'o-&#xE000;') or contains($terms, 'o*&#xE000;')"/>
    <xsl:variable name="term" select="substring-before($terms, '&#xE000;')"/>
    <xsl:variable name="rest" select="substring-after($terms, '&#xE000;')"/>
    <xsl:variable name="operand">
      <xsl:choose>
        <xsl:when test="starts-with($term, 's') or starts-with($term, 'n')"><xsl:value-of select="concat('=', substring($term, 2))"/></xsl:when>
        <xsl:when test="starts-with($term, 'c')">
          <xsl:call-template name="constant-value">
            <xsl:with-param name="class" select="substring-before(substring($term, 2), '::')"/>
            <xsl:with-param name="name" select="substring-after(substring($term, 2), '::')"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="next" select="substring-before($rest, '&#xE000;')"/>
    <xsl:variable name="kind" select="translate(substring($next, 2), '-*', '+x')"/>
    <xsl:variable name="number" select="number(substring($operand, 2))"/>
    <!-- A number or constant read as its text only where PHP reads it so: constants keep the text
         they were written with, and PHP joins true as 1, null and false as nothing, 1.50 as 1.5
         and 0x1f as 31, and counts 010 as 8. -->
    <xsl:variable name="text" select="substring($operand, 2)"/>
    <xsl:variable name="digits" select="translate($text, '-+', '')"/>
    <xsl:variable name="unlike"
      select="not(starts-with($term, 's')) and (
                ($counts and starts-with($digits, '0') and contains('0123456789', substring($digits, 2, 1)) and substring($digits, 2, 1) != '')
                or ($joins and (contains(' true false null ', concat(' ', translate($text, 'TRUEFALSN', 'truefalsn'), ' '))
                                or (contains('0123456789.+-', substring($text, 1, 1)) and substring($text, 1, 1) != ''
                                    and (string(number($text)) != $text or contains($text, '.'))))))"/>
    <xsl:variable name="result">
      <xsl:choose>
        <xsl:when test="not(starts-with($operand, '=')) or $unlike"/>
        <xsl:when test="$operator = ''"><xsl:value-of select="$operand"/></xsl:when>
        <xsl:when test="$operator = '.'"><xsl:value-of select="concat('=', $value, substring($operand, 2))"/></xsl:when>
        <xsl:when test="string($number) = 'NaN' or string(number($value)) = 'NaN'"/>
        <xsl:when test="$operator = '+'"><xsl:value-of select="concat('=', number($value) + $number)"/></xsl:when>
        <xsl:when test="$operator = '-'"><xsl:value-of select="concat('=', number($value) - $number)"/></xsl:when>
        <xsl:when test="$operator = '*'"><xsl:value-of select="concat('=', number($value) * $number)"/></xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="not(starts-with($result, '='))"/>
      <xsl:when test="$rest = ''"><xsl:value-of select="$result"/></xsl:when>
      <xsl:when test="starts-with($next, 'o') and ($group = '' or string-length(substring-before('.+x', $kind)) &lt;= $group) and substring-after($rest, '&#xE000;') != ''">
        <xsl:call-template name="expression-value">
          <xsl:with-param name="terms" select="substring-after($rest, '&#xE000;')"/>
          <xsl:with-param name="value" select="substring($result, 2)"/>
          <xsl:with-param name="operator" select="substring($next, 2)"/>
          <xsl:with-param name="group" select="string-length(substring-before('.+x', $kind))"/>
          <xsl:with-param name="joins" select="$joins"/>
          <xsl:with-param name="counts" select="$counts"/>
        </xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- "=" and the value of constant NAME of CLASS, as PHP finds it: the class's own, its parent's
       (and up), an interface's it implements (or one such an interface extends). None declaring it:
       "#" and SEEN (the names already searched, each between blanks) with those searched here, so
       that each class is searched once however often the hierarchy reaches it (interfaces extend
       several, and a project may hold a cycle PHP would refuse). -->
  <xsl:template name="constant-value">
    <xsl:param name="class"/>
    <xsl:param name="name"/>
    <xsl:param name="seen" select="' '"/>
    <xsl:param name="depth" select="0"/>
    <xsl:variable name="found" select="key('constant', concat($class, '::', $name))[1]"/>
    <xsl:variable name="declaration" select="key('declaration', $class)[1]"/>
    <xsl:variable name="searched" select="concat($seen, $class, ' ')"/>
    <xsl:choose>
      <xsl:when test="contains($seen, concat(' ', $class, ' '))"><xsl:value-of select="concat('#', $seen)"/></xsl:when>
      <xsl:when test="$found"><xsl:value-of select="concat('=', $found/@value)"/></xsl:when>
      <xsl:when test="$depth &lt; 50 and ($declaration/@extends or $declaration/@implements)">
        <xsl:variable name="inherited">
          <xsl:choose>
            <xsl:when test="$declaration/@extends">
              <xsl:call-template name="constant-value">
                <xsl:with-param name="class" select="string($declaration/@extends)"/>
                <xsl:with-param name="name" select="$name"/>
                <xsl:with-param name="seen" select="$searched"/>
                <xsl:with-param name="depth" select="$depth + 1"/>
              </xsl:call-template>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="concat('#', $searched)"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:choose>
          <xsl:when test="starts-with($inherited, '=')"><xsl:value-of select="$inherited"/></xsl:when>
          <xsl:when test="normalize-space($declaration/@implements) != ''">
            <xsl:call-template name="interface-constant-value">
              <xsl:with-param name="list" select="concat(normalize-space($declaration/@implements), ' ')"/>
              <xsl:with-param name="name" select="$name"/>
              <xsl:with-param name="seen" select="substring($inherited, 2)"/>
              <xsl:with-param name="depth" select="$depth + 1"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$inherited"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <!-- At the depth bound the class's parents are not read: it stays unsearched. -->
      <xsl:when test="$depth &gt;= 50"><xsl:value-of select="concat('#', $seen)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="concat('#', $searched)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The first value of constant NAME that an interface of LIST (names, each ended by a blank)
       gives, as constant-value answers (none: "#" and the names searched). -->
  <xsl:template name="interface-constant-value">
    <xsl:param name="list"/>
    <xsl:param name="name"/>
    <xsl:param name="seen"/>
    <xsl:param name="depth"/>
    <xsl:variable name="value">
      <xsl:call-template name="constant-value">
        <xsl:with-param name="class" select="substring-before($list, ' ')"/>
        <xsl:with-param name="name" select="$name"/>
        <xsl:with-param name="seen" select="$seen"/>
        <xsl:with-param name="depth" select="$depth"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="contains(substring-after($list, ' '), ' ') and not(starts-with($value, '='))">
        <xsl:call-template name="interface-constant-value">
          <xsl:with-param name="list" select="substring-after($list, ' ')"/>
          <xsl:with-param name="name" select="$name"/>
          <xsl:with-param name="seen" select="substring($value, 2)"/>
          <xsl:with-param name="depth" select="$depth"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$value"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template match="text() | comment()" mode="resolved"><xsl:copy/></xsl:template>

  <!-- The type of a field whose mapping gives none (the context, within its copy): Doctrine's
       typed-field mapper types it from its property's declared class, a backed enum by its
       backing type (and the enum is its enum type), the date and interval classes, int, bool,
       float and array by theirs. -->
  <xsl:template name="typed-field">
    <!-- A Doctrine field of DBAL's enum type without enumType ("enum-untyped") takes the enum type of
         its property's backed enum, as Doctrine 3's typed-field mapper completes it. -->
    <xsl:if test="self::field[@enum-untyped = 'true' and not(@enum-type)]">
      <xsl:variable name="own" select="key('declared-property', concat(../@name, '::', @name))[generate-id(..) = generate-id(key('declaration', string(current()/../@name))[1])]"/>
      <xsl:variable name="holder">
        <xsl:if test="not($own)">
          <xsl:call-template name="property-holder">
            <xsl:with-param name="class" select="string(../@name)"/>
            <xsl:with-param name="property" select="string(@name)"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:variable>
      <xsl:variable name="class-type" select="string(($own | key('declared-property', concat($holder, '::', @name))[generate-id(..) = generate-id(key('declaration', string($holder))[1])])[1]/@type)"/>
      <xsl:if test="key('declaration', $class-type)[@type = 'enum'][1]/@backing">
        <xsl:attribute name="enum-type"><xsl:value-of select="$class-type"/></xsl:attribute>
      </xsl:if>
    </xsl:if>
    <xsl:if test="self::field[@untyped = 'true']">
      <xsl:variable name="own" select="key('declared-property', concat(../@name, '::', @name))[generate-id(..) = generate-id(key('declaration', string(current()/../@name))[1])]"/>
      <xsl:variable name="holder">
        <xsl:if test="not($own)">
          <xsl:call-template name="property-holder">
            <xsl:with-param name="class" select="string(../@name)"/>
            <xsl:with-param name="property" select="string(@name)"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:variable>
      <xsl:variable name="property" select="($own | key('declared-property', concat($holder, '::', @name))[generate-id(..) = generate-id(key('declaration', string($holder))[1])])[1]"/>
      <xsl:variable name="class-type" select="string($property/@type)"/>
      <xsl:variable name="scalar" select="string($property/@scalar)"/>
      <xsl:variable name="backing" select="string(key('declaration', $class-type)[@type = 'enum'][1]/@backing)"/>
      <xsl:choose>
        <xsl:when test="$backing = 'int' or $backing = 'string'">
          <xsl:attribute name="type"><xsl:value-of select="concat(substring('integer', 1, 7 * ($backing = 'int')), substring('string', 1, 6 * ($backing = 'string')))"/></xsl:attribute>
          <xsl:attribute name="enum-type"><xsl:value-of select="$class-type"/></xsl:attribute>
        </xsl:when>
        <xsl:when test="$class-type = 'DateTime'"><xsl:attribute name="type">datetime</xsl:attribute></xsl:when>
        <xsl:when test="$class-type = 'DateTimeImmutable'"><xsl:attribute name="type">datetime_immutable</xsl:attribute></xsl:when>
        <xsl:when test="$class-type = 'DateInterval'"><xsl:attribute name="type">dateinterval</xsl:attribute></xsl:when>
        <xsl:when test="$scalar = 'int'"><xsl:attribute name="type">integer</xsl:attribute></xsl:when>
        <xsl:when test="$scalar = 'bool'"><xsl:attribute name="type">boolean</xsl:attribute></xsl:when>
        <xsl:when test="$scalar = 'float'"><xsl:attribute name="type">float</xsl:attribute></xsl:when>
        <xsl:when test="$scalar = 'array'"><xsl:attribute name="type">json</xsl:attribute></xsl:when>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- The class or trait whose declaration gives CLASS its property PROPERTY with a type, as PHP's
       reflection finds it: the class's own, a trait's it uses (and the traits those use), else a
       parent's that is not private; empty when none does. -->
  <xsl:template name="property-holder">
    <xsl:param name="class"/>
    <xsl:param name="property"/>
    <xsl:param name="inherited" select="false()"/>
    <xsl:param name="seen" select="' '"/>
    <xsl:variable name="declaration" select="key('declaration', $class)[1][not(contains($seen, concat(' ', $class, ' ')))]"/>
    <xsl:variable name="in-traits">
      <xsl:if test="not(key('declared-property', concat($class, '::', $property))[generate-id(..) = generate-id($declaration)][not($inherited and @private = 'true')])">
        <xsl:call-template name="trait-property-holder">
          <xsl:with-param name="list" select="normalize-space($declaration/@traits)"/>
          <xsl:with-param name="property" select="$property"/>
          <xsl:with-param name="inherited" select="$inherited"/>
          <xsl:with-param name="seen" select="concat($seen, $class, ' ')"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="not($declaration)"/>
      <xsl:when test="key('declared-property', concat($class, '::', $property))[generate-id(..) = generate-id($declaration)][not($inherited and @private = 'true')]"><xsl:value-of select="$class"/></xsl:when>
      <xsl:when test="string($in-traits) != ''"><xsl:value-of select="$in-traits"/></xsl:when>
      <xsl:when test="$declaration/@extends">
        <xsl:call-template name="property-holder">
          <xsl:with-param name="class" select="string($declaration/@extends)"/>
          <xsl:with-param name="property" select="$property"/>
          <xsl:with-param name="inherited" select="true()"/>
          <xsl:with-param name="seen" select="concat($seen, $class, ' ')"/>
        </xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The first trait of LIST (names between single blanks) whose declaration, or whose traits',
       gives PROPERTY. -->
  <xsl:template name="trait-property-holder">
    <xsl:param name="list"/>
    <xsl:param name="property"/>
    <xsl:param name="inherited"/>
    <xsl:param name="seen"/>
    <xsl:if test="$list != ''">
      <xsl:variable name="first" select="concat(substring-before($list, ' '), substring($list, 1, string-length($list) * not(contains($list, ' '))))"/>
      <xsl:variable name="found">
        <xsl:call-template name="property-holder">
          <xsl:with-param name="class" select="$first"/>
          <xsl:with-param name="property" select="$property"/>
          <xsl:with-param name="inherited" select="$inherited"/>
          <xsl:with-param name="seen" select="$seen"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="string($found) != ''"><xsl:value-of select="$found"/></xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="trait-property-holder">
            <xsl:with-param name="list" select="substring-after($list, ' ')"/>
            <xsl:with-param name="property" select="$property"/>
            <xsl:with-param name="inherited" select="$inherited"/>
            <xsl:with-param name="seen" select="$seen"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- The parent class: from the mapping, else from the class's PHP declaration (mapping files do
       not name it), else, for a class that no source declares, the class whose discriminator map
       names it (the hierarchy's root: the map alone tells no level between). -->
  <xsl:template name="extends">
    <xsl:param name="class"/>
    <xsl:variable name="declared" select="(key('class', $class)[1]/@extends | key('declaration', $class)[1]/@extends)[1]"/>
    <xsl:choose>
      <xsl:when test="$declared"><xsl:value-of select="$declared"/></xsl:when>
      <xsl:when test="not(key('declaration', $class))">
        <xsl:value-of select="key('discriminated', $class)[@name != $class][1]/@name"/>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- A class's own identifier generator (static PHP: setIdGeneratorType) is its subclasses' too,
       unless they name another, as Doctrine's metadata factory passes it on. -->
  <xsl:variable name="class-generators" select="boolean(//class/@id-generator)"/>
  <xsl:template name="inherited-generator">
    <xsl:param name="class"/>
    <xsl:param name="depth" select="0"/>
    <xsl:variable name="found" select="key('class', $class)[1]"/>
    <xsl:choose>
      <xsl:when test="$found/@id-generator"><xsl:value-of select="$found/@id-generator"/></xsl:when>
      <xsl:when test="$class != '' and $depth &lt; 50">
        <xsl:call-template name="inherited-generator">
          <xsl:with-param name="class">
            <xsl:call-template name="extends"><xsl:with-param name="class" select="$class"/></xsl:call-template>
          </xsl:with-param>
          <xsl:with-param name="depth" select="$depth + 1"/>
        </xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The nearest mapped parent of KIND (entity, or embeddable for an embedded document). -->
  <xsl:template name="parent-entity">
    <xsl:param name="class"/>
    <xsl:param name="kind" select="'entity'"/>
    <xsl:variable name="found" select="key('class', $class)[1][not(contains($refused-ids, concat(' ', generate-id(), ' ')))]"/>
    <xsl:choose>
      <xsl:when test="not($found)"/>
      <xsl:when test="$found/@kind = $kind"><xsl:value-of select="$class"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="parent-entity">
          <xsl:with-param name="class">
            <xsl:call-template name="extends"><xsl:with-param name="class" select="$class"/></xsl:call-template>
          </xsl:with-param>
          <xsl:with-param name="kind" select="$kind"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="root-entity">
    <xsl:param name="class"/>
    <xsl:param name="kind" select="'entity'"/>
    <xsl:variable name="parent">
      <xsl:call-template name="parent-entity">
        <xsl:with-param name="class">
          <xsl:call-template name="extends"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="kind" select="$kind"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$parent = ''"><xsl:value-of select="$class"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="root-entity">
          <xsl:with-param name="class" select="$parent"/>
          <xsl:with-param name="kind" select="$kind"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The members of the mapped superclasses above CLASS, each one's own and its traits', but the
       traits LENT (" A B ") names, lent below it already. -->
  <xsl:template name="superclass-members">
    <xsl:param name="class"/>
    <xsl:param name="lent" select="' '"/>
    <xsl:variable name="found" select="key('class', $class)[1][not(contains($refused-ids, concat(' ', generate-id(), ' ')))]"/>
    <xsl:variable name="entity-namespace">
      <xsl:call-template name="namespace-of"><xsl:with-param name="text" select="string(@name)"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="$found/@kind = 'mapped-superclass'">
      <xsl:for-each select="$found/field | $found/association | $found/embedded">
        <xsl:copy>
          <xsl:copy-of select="@*"/>
          <!-- A target without namespace that Doctrine's metadata of the inheriting class completes
               (a doc-block mapping of a property that is not private): in that class's namespace. -->
          <xsl:if test="@target-bare and @mapped-per-entity = 'true'">
            <xsl:attribute name="target">
              <xsl:value-of select="concat($entity-namespace, substring('\', 1, number($entity-namespace != '')), @target-bare)"/>
            </xsl:attribute>
          </xsl:if>
          <xsl:attribute name="declared-in"><xsl:value-of select="$class"/></xsl:attribute>
          <xsl:attribute name="superclass"><xsl:value-of select="$class"/></xsl:attribute>
          <xsl:call-template name="constant-values"/>
          <xsl:call-template name="typed-field"/>
          <xsl:apply-templates select="*" mode="resolved"/>
        </xsl:copy>
      </xsl:for-each>
      <xsl:variable name="traits">
        <xsl:call-template name="trait-closure">
          <xsl:with-param name="queue"><xsl:for-each select="$found/use-trait"><xsl:value-of select="concat(@name, ' ')"/></xsl:for-each></xsl:with-param>
          <xsl:with-param name="seen" select="$lent"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:call-template name="lend-traits">
        <xsl:with-param name="list" select="substring-after($traits, $lent)"/>
        <xsl:with-param name="own" select="$found/field | $found/association | $found/embedded"/>
        <xsl:with-param name="superclass" select="$class"/>
        <xsl:with-param name="doc-block" select="$found/@doc-block-mapped = 'true'"/>
      </xsl:call-template>
      <xsl:call-template name="superclass-members">
        <xsl:with-param name="class">
          <xsl:call-template name="extends"><xsl:with-param name="class" select="$class"/></xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="lent" select="string($traits)"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Traits lend their members as a superclass does: a property the class declares itself keeps
       its own mapping, as PHP keeps a class's declaration over its trait's. Each trait is lent once,
       in the order a walk through the uses first meets it: a trait reached twice (two traits using
       one, a class and its superclass using one) or used in a cycle, which PHP refuses, lends
       nothing again, and of two traits mapping one property the first met keeps it. -->
  <!-- SEEN followed by the mapped traits that QUEUE (names, each followed by a space) uses, directly or
       not, that SEEN (" A B ") does not name, each once, in the order a depth-first walk meets them. -->
  <xsl:template name="trait-closure">
    <xsl:param name="queue"/>
    <xsl:param name="seen"/>
    <xsl:variable name="first" select="substring-before($queue, ' ')"/>
    <xsl:variable name="rest" select="substring-after($queue, ' ')"/>
    <xsl:choose>
      <xsl:when test="normalize-space($queue) = ''"><xsl:value-of select="$seen"/></xsl:when>
      <xsl:when test="$first = '' or contains($seen, concat(' ', $first, ' ')) or not(key('trait', $first))">
        <xsl:call-template name="trait-closure">
          <xsl:with-param name="queue" select="$rest"/>
          <xsl:with-param name="seen" select="$seen"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="trait-closure">
          <xsl:with-param name="queue">
            <xsl:for-each select="key('trait', $first)[1]/use-trait"><xsl:value-of select="concat(@name, ' ')"/></xsl:for-each>
            <xsl:value-of select="$rest"/>
          </xsl:with-param>
          <xsl:with-param name="seen" select="concat($seen, $first, ' ')"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The members of the traits LIST names (each followed by a space), in order, but those whose name
       OWN or an earlier trait of the list maps; SUPERCLASS, when given, the mapped superclass using
       them, which PHP's reflection names as the class that declares their properties. Where the
       class using them is one only its doc block maps (DOC-BLOCK), a member an attribute group maps
       is as its doc blocks alone map it (doc-block-reading), as the annotation driver reads it; for
       any other, a member only doc blocks map is none (attribute-reading), as the attribute driver
       reads it. -->
  <xsl:template name="lend-traits">
    <xsl:param name="list"/>
    <xsl:param name="own"/>
    <xsl:param name="superclass" select="''"/>
    <xsl:param name="doc-block" select="false()"/>
    <xsl:if test="normalize-space($list) != ''">
      <xsl:variable name="name" select="substring-before($list, ' ')"/>
      <xsl:variable name="trait" select="key('trait', $name)[1]"/>
      <xsl:variable name="class-name" select="string(@name)"/>
      <xsl:variable name="members" select="($trait/field | $trait/association | $trait/embedded)
                                             [not($doc-block and @name = ../doc-block-reading/@of) and not(not($doc-block) and @name = ../attribute-reading/@of)]
                                           | $trait/doc-block-reading[$doc-block]/*"/>
      <xsl:for-each select="$members[not(@name = $own/@name)]">
        <xsl:copy>
          <xsl:copy-of select="@*"/>
          <!-- A target without namespace, which Doctrine's metadata completes in the namespace of the
               class it maps the property on: the superclass using the trait, or the class (the
               entity, for a mapped superclass's property mapped per entity). -->
          <xsl:if test="@target-bare">
            <xsl:variable name="namespace">
              <xsl:call-template name="namespace-of">
                <xsl:with-param name="text">
                  <xsl:choose>
                    <xsl:when test="$superclass != '' and not(@mapped-per-entity = 'true')"><xsl:value-of select="$superclass"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="$class-name"/></xsl:otherwise>
                  </xsl:choose>
                </xsl:with-param>
              </xsl:call-template>
            </xsl:variable>
            <xsl:attribute name="{substring('target', 1, 6 * not(self::embedded))}{substring('class', 1, 5 * boolean(self::embedded))}">
              <xsl:value-of select="concat($namespace, substring('\', 1, number($namespace != '')), @target-bare)"/>
            </xsl:attribute>
          </xsl:if>
          <xsl:attribute name="declared-in"><xsl:value-of select="$name"/></xsl:attribute>
          <xsl:if test="$superclass != ''">
            <xsl:attribute name="superclass"><xsl:value-of select="$superclass"/></xsl:attribute>
          </xsl:if>
          <xsl:call-template name="constant-values"/>
          <xsl:call-template name="typed-field"/>
          <xsl:apply-templates select="*" mode="resolved"/>
        </xsl:copy>
      </xsl:for-each>
      <xsl:call-template name="lend-traits">
        <xsl:with-param name="list" select="substring-after($list, ' ')"/>
        <xsl:with-param name="own" select="$own | $members"/>
        <xsl:with-param name="superclass" select="$superclass"/>
        <xsl:with-param name="doc-block" select="$doc-block"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The members left out for a target more than one class could stand for (warned already), each
       by the class or trait that declares it. -->
  <xsl:variable name="left-out-members" select="/*/warning[@member]"/>

  <!-- "true" when a class or one of its parent entities has an association (reference) NAME, or had
       one, left out, in it, a trait it uses or a mapped superclass above it, or one mapped by
       MAPPED-BY of class OWNER (whose warning tells an inversedBy that names another property). -->
  <xsl:template name="has-inverse-side">
    <xsl:param name="class"/>
    <xsl:param name="name"/>
    <xsl:param name="owner"/>
    <xsl:param name="mapped-by"/>
    <xsl:variable name="left-out" select="$left-out-members[@member = $name]"/>
    <!-- The traits the class uses and the mapped superclasses above it with theirs (" A B "). -->
    <xsl:variable name="lenders">
      <xsl:if test="$left-out">
        <xsl:for-each select="$merged-root">
          <xsl:call-template name="trait-closure">
            <xsl:with-param name="queue"><xsl:for-each select="key('class', $class)[1]/use-trait"><xsl:value-of select="concat(@name, ' ')"/></xsl:for-each></xsl:with-param>
            <xsl:with-param name="seen" select="' '"/>
          </xsl:call-template>
          <xsl:call-template name="lineage">
            <xsl:with-param name="class">
              <xsl:call-template name="extends"><xsl:with-param name="class" select="$class"/></xsl:call-template>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:if>
    </xsl:variable>
    <xsl:for-each select="$first-class">
      <xsl:variable name="found" select="key('expanded', $class)"/>
      <xsl:choose>
        <xsl:when test="$found/association[@name = $name or (@mapped-by = $mapped-by and @target = $owner)]
                        or $left-out[@of = $class or contains($lenders, concat(' ', @of, ' '))]">true</xsl:when>
        <xsl:when test="$found/@parent-entity">
          <xsl:call-template name="has-inverse-side">
            <xsl:with-param name="class" select="string($found/@parent-entity)"/>
            <xsl:with-param name="name" select="$name"/>
            <xsl:with-param name="owner" select="$owner"/>
            <xsl:with-param name="mapped-by" select="$mapped-by"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- One module per namespace of the classes, in the namespaces' order. -->
  <xsl:template name="modules">
    <xsl:for-each select="$namespace-segments">
      <xsl:variable name="namespace" select="string(@name)"/>
      <!-- The module's keys answer from the classes' document. -->
      <xsl:for-each select="$first-class">
        <xsl:call-template name="module">
          <xsl:with-param name="namespace" select="$namespace"/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- Where a mapping stands: its file, and its line where the form tells it. -->
  <xsl:template name="where">
    <xsl:param name="file"/>
    <xsl:param name="line"/>
    <xsl:value-of select="$file"/>
    <xsl:if test="string($line) != ''"><xsl:value-of select="concat(':', $line)"/></xsl:if>
  </xsl:template>

  <!-- The mapping file (and line) of a member: its own where it names one, else its superclass's
       for one it lends. -->
  <xsl:variable name="merged-root" select="/"/>
  <xsl:template name="member-where">
    <xsl:param name="class"/>
    <xsl:variable name="declared-in" select="string(@declared-in)"/>
    <xsl:variable name="declaring-file">
      <xsl:if test="$declared-in != ''">
        <xsl:for-each select="$merged-root"><xsl:value-of select="(key('class', $declared-in) | key('trait', $declared-in))[1]/@file"/></xsl:for-each>
      </xsl:if>
    </xsl:variable>
    <xsl:call-template name="where">
      <xsl:with-param name="file">
        <xsl:choose>
          <xsl:when test="@file"><xsl:value-of select="@file"/></xsl:when>
          <xsl:when test="$declaring-file != ''"><xsl:value-of select="$declaring-file"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$class/@file"/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="line" select="@line"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The refusals: each a warning that leaves its class out, or, when no class but mapped
       superclasses is left to import, the errors that end the import. LABEL: the framework named in the messages; ASSOCIATION and
       EMBEDDED: its words for those members. -->
  <xsl:template name="refused-mappings">
    <xsl:param name="label"/>
    <xsl:param name="association" select="'association'"/>
    <xsl:param name="embedded" select="'embedded object'"/>
    <xsl:variable name="ends" select="not($unique[@kind != 'mapped-superclass'])"/>
    <xsl:for-each select="$refusals">
      <xsl:variable name="text">
        <xsl:choose>
          <xsl:when test="@reason = 'class'">
            <xsl:value-of select="concat('A ', $label, ' mapping names no class (', @where, ')')"/>
          </xsl:when>
          <xsl:when test="@reason = 'reserved'">
            <xsl:value-of select="concat('The ', $label, ' mapping of [', @class, '] names a class that PHP reserves (', @where, ')')"/>
          </xsl:when>
          <xsl:otherwise>
            <xsl:variable name="member">
              <xsl:if test="@reason = 'field'">field</xsl:if>
              <xsl:if test="@reason = 'association'"><xsl:value-of select="$association"/></xsl:if>
              <xsl:if test="@reason = 'embedded'"><xsl:value-of select="$embedded"/></xsl:if>
            </xsl:variable>
            <xsl:value-of select="concat('The ', $label, ' mapping of [', @class, '] has a',
                                         substring('n', 1, number(contains('aeiou', substring($member, 1, 1)))), ' ', $member,
                                         ' without a name (', @where, ')')"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="$ends"><error text="{$text}"/></xsl:when>
        <xsl:otherwise><warning kind="entity" text="Warning: {$text}: the class is left out"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="mapping-warnings">
    <!-- Told at the mapping left out. -->
    <xsl:for-each select="//class[generate-id() != generate-id(key('class', @name)[1])]">
      <xsl:variable name="where">
        <xsl:call-template name="where">
          <xsl:with-param name="file" select="@file"/>
          <xsl:with-param name="line" select="@line"/>
        </xsl:call-template>
      </xsl:variable>
      <warning text="Warning: Class [{@name}] is mapped in [{key('class', @name)[1]/@file}] and in [{@file}]: the mapping of [{key('class', @name)[1]/@file}] is imported ({$where})"/>
    </xsl:for-each>
    <xsl:for-each select="//warning">
      <warning text="{@text}">
        <xsl:copy-of select="@kind"/>
      </warning>
    </xsl:for-each>
  </xsl:template>

  <!-- Names PHP refuses for a class of one's own, in lower case between blanks: its reserved words
       (as the last segment of a name), and in the global namespace the classes and interfaces PHP itself
       declares (Core, date, SPL and standard). -->
  <xsl:variable name="php-reserved-words" select="concat(' ', normalize-space('
      __halt_compiler abstract and array as bool break callable case catch class clone const continue
      declare default die do echo else elseif empty enddeclare endfor endforeach endif endswitch
      endwhile eval exit extends false final finally float fn for foreach function global goto if
      implements include include_once instanceof insteadof int interface isset iterable list match
      mixed namespace never new null object or parent print private protected public readonly require
      require_once return self static string switch throw trait true try unset use var void while xor
      yield '), ' ')"/>
  <xsl:variable name="php-builtin-classes" select="concat(' ', normalize-space('
      allowdynamicproperties appenditerator argumentcounterror arithmeticerror arrayaccess
      arrayiterator arrayobject assertionerror attribute backedenum badfunctioncallexception
      badmethodcallexception cachingiterator callbackfilteriterator closedgeneratorexception closure
      compileerror countable dateinterval dateperiod datetime datetimeimmutable datetimeinterface
      datetimezone directory directoryiterator divisionbyzeroerror domainexception emptyiterator error
      errorexception exception fiber fibererror filesystemiterator filteriterator generator
      globiterator infiniteiterator internaliterator invalidargumentexception iterator
      iteratoraggregate iteratoriterator lengthexception limititerator logicexception multipleiterator
      norewinditerator outofboundsexception outofrangeexception outeriterator overflowexception
      parentiterator parseerror rangeexception recursivearrayiterator recursivecachingiterator
      recursivecallbackfilteriterator recursivedirectoryiterator recursivefilteriterator
      recursiveiterator recursiveiteratoriterator recursiveregexiterator recursivetreeiterator
      regexiterator returntypewillchange runtimeexception seekableiterator sensitiveparameter
      sensitiveparametervalue serializable spldoublylinkedlist splfileinfo splfileobject splfixedarray
      splheap splmaxheap splminheap splobjectstorage splobserver splpriorityqueue splqueue splstack
      splsubject spltempfileobject stringable throwable traversable typeerror underflowexception
      unexpectedvalueexception unhandledmatcherror unitenum valueerror weakmap weakreference
      __php_incomplete_class php_user_filter stdclass '), ' ')"/>

  <!-- "true" when a full class name (a leading "\" allowed) is one PHP refuses for a mapped class. -->
  <xsl:template name="reserved-class-name">
    <xsl:param name="name"/>
    <xsl:variable name="unrooted">
      <xsl:choose>
        <xsl:when test="starts-with($name, '\')"><xsl:value-of select="substring($name, 2)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="plain" select="translate($unrooted, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
    <xsl:variable name="short">
      <xsl:call-template name="last-segment">
        <xsl:with-param name="text" select="$plain"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="contains($php-reserved-words, concat(' ', $short, ' ')) or (not(contains($plain, '\'))
                  and contains($php-builtin-classes, concat(' ', $plain, ' ')))">true</xsl:if>
  </xsl:template>

  <!-- The module of a namespace: its last segment, the whole namespace where another namespace
       ends in the same segment, "Main" for the global namespace. -->
  <xsl:template name="module-name">
    <xsl:param name="namespace"/>
    <xsl:variable name="segment">
      <xsl:call-template name="last-segment">
        <xsl:with-param name="text" select="$namespace"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$namespace = ''">Main</xsl:when>
      <xsl:when test="$namespace-segments[@segment = $segment and @name != $namespace]"><xsl:value-of select="translate($namespace, '\', '_')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$segment"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
